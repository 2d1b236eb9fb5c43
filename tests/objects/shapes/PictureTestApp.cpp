#include "PictureTestApp.h"

#include "app/CEnvironmentSettings.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "support/TestEnvironment.h"
#include "acquisition/record/ScanValues.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

PictureTestApp::PictureTestApp()
    : ShapeTestApp({ "T1", "T2", "T3" })
    , dataFolder(zmotest::TestFolder() + "/ZMDATA")
{
    for (int i = 0; i < 3; ++i)
        condition.GetChannel(i)->DataType = kScanDouble;
    scan.BuildLayout(ScanChannelsOf(condition));
    win::CreateFolders(dataFolder + "/Clip");
    Settings().DataPath = dataFolder;
    layout.Pages.emplace_back();
    layout.SetCurrentPage(0);
}

PictureTestApp::~PictureTestApp() = default;

std::string PictureTestApp::WriteDataFile(const std::string& name, const std::string& bytes)
{
    const std::string path = dataFolder + "/" + name;
    WriteFileBytes(path, bytes);
    return path;
}
