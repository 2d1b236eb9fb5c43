#include "viewer/CViewerEnvironment.h"

#include "app/CEnvironmentSettings.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kSixteenWhites = "16777215,16777215,16777215,16777215,16777215,16777215,16777215,16777215,"
                                   "16777215,16777215,16777215,16777215,16777215,16777215,16777215,16777215";

class ViewerEnvironment : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(zmotest::TestFolder()); }

    std::string Path() const { return CViewerEnvironment::FilePath(zmotest::TestFolder()); }

    // What a save after loading the text writes back for the key.
    std::string WrittenBack(const std::string& text, const char* section, const char* key)
    {
        WriteFileBytes(Path(), text);
        CViewerEnvironment environment;
        CEnvironmentSettings settings;
        environment.Load(Path(), settings);
        EXPECT_TRUE(environment.Save(Path(), settings));
        IniFile ini;
        ini.Load(Path());
        return ini.GetString(section, key);
    }
};

TEST_F(ViewerEnvironment, TheFileIsNamedAfterTheViewerInTheProgramFolder)
{
    EXPECT_EQ(zmotest::TestFolder() + "/ZelmoraViewer.ini", Path());
}

TEST_F(ViewerEnvironment, ASaveAfterLoadingNoFileWritesEveryKeyWithItsDefault)
{
    CViewerEnvironment environment;
    CEnvironmentSettings settings;
    environment.Load(Path(), settings);
    ASSERT_TRUE(environment.Save(Path(), settings));

    const std::string dataFolder = win::GetDefaultDataFolder();
    const std::string expected = std::string(IniFile::kHeaderLine) + "\r\n"
        + "[Environment]\r\n"
          "AutoStart=0\r\n"
          "BACKUP_DRIVE=\r\n"
          "BACK_COLOR=16777215\r\n"
          "BackPrintColor=0\r\n"
          "ChannelType=0\r\n"
          "CsvDefaultPath=\r\n"
          "CustomColor="
        + kSixteenWhites + "\r\nDATAPATH=" + dataFolder
        + "\r\n"
          "DataListColumnType=0\r\n"
          "DataListTimeType=0\r\n"
          "LastViewPath="
        + dataFolder
        + "\r\n"
          "MainWindowMax=0\r\n"
          "MainWindowRect=0,0,0,0\r\n"
          "TextConvNo=0\r\n"
          "TextConvTag=0\r\n"
          "TextConvTime=0\r\n"
          "TextConvTitle=1\r\n"
          "ToolBarStringEnable=0\r\n"
          "ViewWindowMax=0\r\n"
          "ViewWindowRect=0,0,0,0\r\n"
          "[FuncKey]\r\n"
          "Event0=\r\n"
          "Event1=\r\n"
          "Event10=\r\n"
          "Event11=\r\n"
          "Event2=\r\n"
          "Event3=\r\n"
          "Event4=\r\n"
          "Event5=前ページ\r\n"
          "Event6=次ページ\r\n"
          "Event7=\r\n"
          "Event8=\r\n"
          "Event9=\r\n"
          "[SamplingInfo]\r\n"
          "ActiveTitle=\r\n"
          "[WindowSize]\r\n"
          "Height=600\r\n"
          "Width=800\r\n";
    EXPECT_EQ(expected, ReadFileBytes(Path()));
}

TEST_F(ViewerEnvironment, ValuesReadAreWrittenBackByTheViewersRules)
{
    const std::string dataFolder = win::GetDefaultDataFolder();
    const struct {
        const char* what;
        std::string text;
        const char* section;
        const char* key;
        std::string written;
    } cases[] = {
        { "a lower-case drive letter is kept", "[Environment]\nBACKUP_DRIVE=a:\\backup\n", "Environment",
            "BACKUP_DRIVE", "a" },
        { "a drive that is a digit is dropped", "[Environment]\nBACKUP_DRIVE=1abc\n", "Environment", "BACKUP_DRIVE",
            "" },
        { "more than 16 colours set the first 16",
            "[Environment]\nCustomColor=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\n", "Environment",
            "CustomColor", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16" },
        { "fewer colours replace the first ones", "[Environment]\nCustomColor=5,6\n", "Environment", "CustomColor",
            "5,6," + kSixteenWhites.substr(18) },
        { "an empty colour list is all white", "[Environment]\nCustomColor=\n", "Environment", "CustomColor",
            kSixteenWhites },
        { "an empty data folder is the default one", "[Environment]\nDATAPATH=\n", "Environment", "DATAPATH",
            dataFolder },
        { "a Windows data folder gets slashes", "[Environment]\nDATAPATH=D:\\ZM\\data\n", "Environment", "DATAPATH",
            "D:/ZM/data" },
        { "a missing last folder is the data folder read", "[Environment]\nDATAPATH=D:\\ZM\\data\n", "Environment",
            "LastViewPath", "D:/ZM/data" },
        { "a last folder of its own is kept", "[Environment]\nDATAPATH=D:\\data\nLastViewPath=E:\\old\\runs\n",
            "Environment", "LastViewPath", "E:/old/runs" },
        { "an empty last folder is the data folder too", "[Environment]\nLastViewPath=\n", "Environment",
            "LastViewPath", dataFolder },
        { "the print background is a number in text", "[Environment]\nBackPrintColor=1\n", "Environment",
            "BackPrintColor", "1" },
        { "the page width is a number in text", "[WindowSize]\nWidth=1024\n", "WindowSize", "Width", "1024" },
        { "an empty F6 is the previous page", "[FuncKey]\nEvent5=\n", "FuncKey", "Event5", "前ページ" },
        { "an empty F7 is the next page", "[FuncKey]\nEvent6=\n", "FuncKey", "Event6", "次ページ" },
        { "F5 has no default in the viewer", "[FuncKey]\nEvent4=\n", "FuncKey", "Event4", "" },
        { "a key's own command is kept", "[FuncKey]\nEvent5=ファイル読み込み\n", "FuncKey", "Event5",
            "ファイル読み込み" },
        { "the active title is kept", "[SamplingInfo]\nActiveTitle=ライン1\n", "SamplingInfo", "ActiveTitle",
            "ライン1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.written, WrittenBack(c.text, c.section, c.key)) << c.what;
}

TEST_F(ViewerEnvironment, LoadingFillsTheSharedRecordAndTheLastFolder)
{
    WriteFileBytes(Path(),
        "[Environment]\r\nBACKUP_DRIVE=e\r\nBACK_COLOR=255\r\nChannelType=1\r\nViewWindowRect=10,20,810,620\r\n"
        "ViewWindowMax=1\r\nDATAPATH=/srv/zm\r\nTextConvTitle=0\r\n[WindowSize]\r\nHeight=768\r\n"
        "[FuncKey]\r\nEvent0=画面印刷\r\n");
    CViewerEnvironment environment;
    CEnvironmentSettings settings;
    environment.Load(Path(), settings);
    EXPECT_TRUE(environment.IsLoaded());
    EXPECT_EQ('e', settings.BackupDrive);
    EXPECT_EQ(255u, settings.BackColor);
    EXPECT_EQ(1, settings.ChannelType);
    const RECT& rect = settings.ViewWindowRect;
    EXPECT_EQ(
        (std::vector<LONG> { 10, 20, 810, 620 }), (std::vector<LONG> { rect.left, rect.top, rect.right, rect.bottom }));
    EXPECT_EQ(1, settings.ViewWindowMax);
    EXPECT_EQ(0, settings.TextConvTitle);
    EXPECT_EQ(800, settings.PageWidth);
    EXPECT_EQ(768, settings.PageHeight);
    EXPECT_EQ("/srv/zm", settings.DataPath);
    EXPECT_EQ("/srv/zm", environment.LastViewPath);
    EXPECT_EQ("画面印刷", settings.FunctionKeyEvents[0]);
    EXPECT_EQ("", settings.FunctionKeyEvents[3]) << "the measurement's defaults are not the viewer's";
}

TEST_F(ViewerEnvironment, NothingIsWrittenBeforeTheFileWasRead)
{
    const std::string kept = "[Environment]\r\nDATAPATH=/srv/zm\r\n";
    WriteFileBytes(Path(), kept);
    CViewerEnvironment environment;
    CEnvironmentSettings settings;
    EXPECT_FALSE(environment.IsLoaded());
    EXPECT_FALSE(environment.Save(Path(), settings));
    EXPECT_EQ(kept, ReadFileBytes(Path()));
    EXPECT_FALSE(environment.Save(zmotest::TestFolder() + "/other.ini", settings));
    EXPECT_FALSE(win::FileExists(zmotest::TestFolder() + "/other.ini"));
}

TEST_F(ViewerEnvironment, TheHooksSeeTheStoreAfterReadingAndBeforeWriting)
{
    WriteFileBytes(Path(), "[Extra]\r\nValue=7\r\n");
    CViewerEnvironment environment;
    CEnvironmentSettings settings;
    int readValue = 0;
    environment.Load(Path(), settings, [&readValue](IniFile& ini) { readValue = ini.GetInt("Extra", "Value"); });
    EXPECT_EQ(7, readValue);
    ASSERT_TRUE(environment.Save(Path(), settings, [](IniFile& ini) { ini.SetInt("Extra", "Written", 3); }));
    IniFile saved;
    saved.Load(Path());
    EXPECT_EQ(3, saved.GetInt("Extra", "Written"));
    EXPECT_EQ("(none)", saved.GetString("Extra", "Value", "(none)")) << "a save starts from an empty store";
}

} // namespace
