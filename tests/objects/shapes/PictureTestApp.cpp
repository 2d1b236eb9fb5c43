#include "PictureTestApp.h"

#include "app/CEnvironmentSettings.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "support/TestEnvironment.h"
#include "acquisition/record/ScanValues.h"
#include "support/DibBytes.h"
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
    win::CreateFolders(path.substr(0, path.rfind('/')));
    WriteFileBytes(path, bytes);
    return path;
}

std::string SolidBmp(int width, int height, COLORREF colour)
{
    zmotest::Bytes rows;
    const int stride = (width * 3 + 3) & ~3;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rows.insert(rows.end(), { GetBValue(colour), GetGValue(colour), GetRValue(colour) });
        rows.resize(rows.size() + std::size_t(stride - width * 3), 0);
    }
    return zmotest::BmpFile(zmotest::Joined({ zmotest::InfoHeader(width, height, 24), rows }), 54);
}
