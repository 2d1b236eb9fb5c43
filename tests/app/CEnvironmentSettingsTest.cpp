#include "app/CEnvironmentSettings.h"

#include "app/CRegistryProfile.h"
#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "win/io/FileSystem.h"
#include "win/system/SecretProtection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

constexpr char kCompany[] = "Kavrent";
constexpr char kApplication[] = "Zelmora Ver4 Measure";

class EnvironmentSettings : public testing::Test {
protected:
    void SetUp() override { SetLogFolder(zmotest::TestFolder()); }

    std::string EnvironmentPath() const
    {
        return CEnvironmentSettings::EnvironmentFilePath(zmotest::TestFolder(), "ZmoMeasure");
    }

    IniFile SavedFile(const std::string& path) const
    {
        IniFile ini;
        ini.Load(path);
        return ini;
    }

    CRegistryProfile profile { kCompany, kApplication };
};

TEST_F(EnvironmentSettings, FreshSaveWritesEveryKeyWithItsDefault)
{
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    ASSERT_TRUE(settings.SaveSettings(EnvironmentPath(), profile));

    const std::string text = ReadFileBytes(EnvironmentPath());
    EXPECT_EQ(0u, text.rfind(IniFile::kHeaderLine, 0));
    IniFile ini = SavedFile(EnvironmentPath());
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } expected[] = {
        { "Environment", "CustomColor",
            "16777215,16777215,16777215,16777215,16777215,16777215,16777215,16777215,16777215,16777215,16777215,"
            "16777215,16777215,16777215,16777215,16777215" },
        { "Environment", "BACKUP_DRIVE", "" },
        { "Environment", "BACK_COLOR", "16777215" },
        { "Environment", "SoundFileName", "" },
        { "Environment", "AlarmBeepNone", "0" },
        { "Environment", "AfterPageDouki", "0" },
        { "Environment", "AdminTimeOut", "10" },
        { "Environment", "FileNamePattern", "YYYYMMDDhhmmss" },
        { "Environment", "MonitorModeStart", "0" },
        { "Environment", "FileDeleteFlag", "0" },
        { "Environment", "FileDeleteDays", "10" },
        { "Environment", "BackPrintColor", "0" },
        { "Environment", "ChannelType", "0" },
        { "Environment", "AutoStart", "0" },
        { "Environment", "DataListTimeType", "0" },
        { "Environment", "DataListColumnType", "0" },
        { "Environment", "ViewWindowRect", "0,0,0,0" },
        { "Environment", "ViewWindowMax", "0" },
        { "Environment", "MainWindowRect", "0,0,0,0" },
        { "Environment", "MainWindowMax", "0" },
        { "Environment", "CsvDefaultPath", "" },
        { "Environment", "ToolBarStringEnable", "0" },
        { "Environment", "SimulationInterval", "100" },
        { "Environment", "ErrorRetry", "0" },
        { "Environment", "ErrorRetryNum", "0" },
        { "Environment", "TextConvNo", "0" },
        { "Environment", "TextConvTitle", "1" },
        { "Environment", "TextConvTag", "0" },
        { "Environment", "TextConvTime", "0" },
        { "WindowSize", "Width", "800" },
        { "WindowSize", "Height", "600" },
        { "SamplingInfo", "Version", "2.0" },
        { "SamplingInfo", "Type", "1" },
        { "SamplingInfo", "Type2StartHour", "0" },
        { "SamplingInfo", "Type2StartMinute", "0" },
        { "SamplingInfo", "Type2EndHour", "0" },
        { "SamplingInfo", "Type2EndMinute", "0" },
        { "SamplingInfo", "Type3Width", "1" },
        { "SamplingInfo", "Type4Width", "1" },
        { "SamplingInfo", "Type4NowStart", "0" },
        { "SamplingInfo", "FileSeparateHour", "4" },
        { "SamplingInfo", "Bikou", "" },
        { "SamplingInfo", "ActiveTitle", "" },
        { "FuncKey", "Event0", "" },
        { "FuncKey", "Event3", "計測終了" },
        { "FuncKey", "Event4", "計測開始" },
        { "FuncKey", "Event5", "前ページ" },
        { "FuncKey", "Event6", "次ページ" },
        { "FuncKey", "Event11", "" },
    };
    for (const auto& entry : expected) {
        const IniFile::Keys* keys = ini.FindSection(entry.section);
        ASSERT_NE(nullptr, keys) << entry.section;
        const auto found = keys->find(entry.key);
        ASSERT_NE(keys->end(), found) << entry.section << " " << entry.key;
        EXPECT_EQ(entry.value, found->second) << entry.section << " " << entry.key;
    }
    EXPECT_EQ(30u, ini.FindSection("Environment")->size());
    EXPECT_EQ(12u, ini.FindSection("FuncKey")->size());
    EXPECT_EQ(win::GetDefaultDataFolder(), ini.GetString("Environment", "DATAPATH"));
}

TEST_F(EnvironmentSettings, FileBeforeVersion2IsConverted)
{
    std::filesystem::copy_file(FixturePath("EnvironmentBefore2.ini"), EnvironmentPath());
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);

    const SAMPLING_START_INFO& info = settings.SamplingStart;
    EXPECT_EQ(2, info.Type);
    EXPECT_DOUBLE_EQ(2.5, info.Type3Width);
    EXPECT_EQ(1, info.Type4Width);
    EXPECT_EQ(1, info.Type4NowStart);
    EXPECT_EQ(4, info.FileSeparateHour);
    EXPECT_EQ(8, info.Type2StartHour);
    EXPECT_EQ(18, info.Type2EndHour);
    EXPECT_STREQ("line one", info.Bikou);
    EXPECT_EQ("D:/MEASURE/DATA", settings.DataPath);
    EXPECT_EQ('D', settings.BackupDrive);
    EXPECT_EQ(30, settings.FileDeleteDays);
    EXPECT_EQ(1024, settings.PageWidth);
    EXPECT_EQ(768, settings.PageHeight);
    for (int i = 0; i < CEnvironmentSettings::kCustomColorCount; ++i)
        EXPECT_EQ(static_cast<COLORREF>(i + 1), settings.CustomColors[i]);
    EXPECT_EQ("Custom", settings.FunctionKeyEvents[1]);
    EXPECT_EQ("計測開始", settings.FunctionKeyEvents[4]);

    ASSERT_TRUE(settings.SaveSettings(EnvironmentPath(), profile));
    IniFile saved = SavedFile(EnvironmentPath());
    EXPECT_EQ("2.0", saved.GetString("SamplingInfo", "Version"));
    EXPECT_EQ("D", saved.GetString("Environment", "BACKUP_DRIVE"));
    EXPECT_EQ("2.5", saved.GetString("SamplingInfo", "Type3Width"));
}

TEST_F(EnvironmentSettings, EarlierPeriodTypesTakeWidthAsDays)
{
    WriteFileBytes(EnvironmentPath(), "[SamplingInfo]\r\nType=3\r\nWidth=7\r\nFileSeparateHour=9\r\n");
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    EXPECT_DOUBLE_EQ(1.0, settings.SamplingStart.Type3Width);
    EXPECT_EQ(7, settings.SamplingStart.Type4Width);
    EXPECT_EQ(0, settings.SamplingStart.Type4NowStart);
    EXPECT_EQ(4, settings.SamplingStart.FileSeparateHour);
}

TEST_F(EnvironmentSettings, SavedValuesReadBackUnchanged)
{
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    settings.DataPath = "/data/測定";
    settings.CustomColors[15] = RGB(1, 2, 3);
    settings.BackColor = RGB(10, 20, 30);
    settings.AdminTimeOut = 25;
    settings.FileNamePattern = "YY-MM-DD";
    settings.ViewWindowRect = RECT { 10, 20, 810, 620 };
    settings.MainWindowRect = RECT { -5, 0, 100, 200 };
    settings.ErrorRetry = TRUE;
    settings.TextConvTitle = 0;
    settings.PageWidth = 1920;
    settings.SamplingStart.Type = 4;
    settings.SamplingStart.Type3Width = 0.25;
    settings.SamplingStart.Type4Width = 3;
    settings.SamplingStart.Type4NowStart = 1;
    settings.SamplingStart.FileSeparateHour = 6;
    std::strcpy(settings.SamplingStart.Bikou, "備考");
    settings.ActiveTitle = "条件A";
    settings.FunctionKeyEvents[4] = "次ページ";
    ASSERT_TRUE(settings.SaveSettings(EnvironmentPath(), profile));

    CEnvironmentSettings read;
    read.LoadSettings(EnvironmentPath(), profile);
    EXPECT_EQ(settings.DataPath, read.DataPath);
    EXPECT_EQ(RGB(1, 2, 3), read.CustomColors[15]);
    EXPECT_EQ(settings.BackColor, read.BackColor);
    EXPECT_EQ(25, read.AdminTimeOut);
    EXPECT_EQ("YY-MM-DD", read.FileNamePattern);
    EXPECT_EQ(810, read.ViewWindowRect.right);
    EXPECT_EQ(-5, read.MainWindowRect.left);
    EXPECT_TRUE(read.ErrorRetry);
    EXPECT_EQ(0, read.TextConvTitle);
    EXPECT_EQ(1920, read.PageWidth);
    EXPECT_EQ(0, std::memcmp(&settings.SamplingStart, &read.SamplingStart, sizeof read.SamplingStart));
    EXPECT_EQ("条件A", read.ActiveTitle);
    EXPECT_EQ("次ページ", read.FunctionKeyEvents[4]);
}

TEST_F(EnvironmentSettings, EmptyValuesGiveDefaults)
{
    WriteFileBytes(EnvironmentPath(), "[Environment]\r\nDATAPATH=\r\nBACKUP_DRIVE=\r\nAdminTimeOut=\r\n");
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    EXPECT_EQ(win::GetDefaultDataFolder(), settings.DataPath);
    EXPECT_EQ(0, settings.BackupDrive);
    EXPECT_EQ(10, settings.AdminTimeOut);
    ASSERT_TRUE(settings.SaveSettings(EnvironmentPath(), profile));
    IniFile saved = SavedFile(EnvironmentPath());
    EXPECT_EQ("", saved.FindSection("Environment")->at("BACKUP_DRIVE"));
}

TEST_F(EnvironmentSettings, KeysOfOtherBuildsSurviveASave)
{
    WriteFileBytes(EnvironmentPath(), "[Extra]\r\nKept=yes\r\n");
    CEnvironmentSettings settings;
    std::string seen;
    settings.LoadSettings(EnvironmentPath(), profile, [&seen](IniFile& ini) { seen = ini.GetString("Extra", "Kept"); });
    EXPECT_EQ("yes", seen);
    ASSERT_TRUE(
        settings.SaveSettings(EnvironmentPath(), profile, [](IniFile& ini) { ini.SetString("Extra", "Added", "1"); }));
    IniFile saved = SavedFile(EnvironmentPath());
    EXPECT_EQ("yes", saved.GetString("Extra", "Kept"));
    EXPECT_EQ("1", saved.GetString("Extra", "Added"));
}

TEST_F(EnvironmentSettings, NothingIsWrittenUnlessLoadedOrInAMonitorInstance)
{
    CEnvironmentSettings unread;
    EXPECT_FALSE(unread.SaveSettings(EnvironmentPath(), profile));
    EXPECT_FALSE(unread.SaveViewRect(CEnvironmentSettings::MonitorFilePath(EnvironmentPath())));
    EXPECT_FALSE(std::filesystem::exists(EnvironmentPath()));

    const std::string original = "[Environment]\r\nAdminTimeOut=3\r\n";
    WriteFileBytes(EnvironmentPath(), original);
    CEnvironmentSettings monitor;
    monitor.SetMonitorInstance(TRUE);
    monitor.LoadSettings(EnvironmentPath(), profile);
    monitor.AdminTimeOut = 99;
    EXPECT_FALSE(monitor.SaveSettings(EnvironmentPath(), profile));
    EXPECT_EQ(original, ReadFileBytes(EnvironmentPath()));
    EXPECT_FALSE(std::filesystem::exists(profile.GetPath()));
}

TEST_F(EnvironmentSettings, MonitorInstanceKeepsItsPlacementInTheSecondFile)
{
    EXPECT_EQ("/opt/zmo/ZmoMeasure2nd.ini", CEnvironmentSettings::MonitorFilePath("/opt/zmo/ZmoMeasure.ini"));
    EXPECT_EQ("/opt/zmo.d/Settings2nd", CEnvironmentSettings::MonitorFilePath("/opt/zmo.d/Settings"));

    const std::string monitorPath = CEnvironmentSettings::MonitorFilePath(EnvironmentPath());
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    settings.ViewWindowRect = RECT { 1, 2, 3, 4 };
    settings.ViewWindowMax = 1;
    settings.MainWindowRect = RECT { 9, 9, 9, 9 };
    settings.SecondPageNo = 5;
    settings.WindowStyle = 7;
    ASSERT_TRUE(settings.SaveViewRect(monitorPath));
    IniFile saved = SavedFile(monitorPath);
    EXPECT_EQ("1,2,3,4", saved.GetString("Environment", "MainWindowRect"));
    EXPECT_EQ("1", saved.GetString("Environment", "MainWindowMax"));

    CEnvironmentSettings monitor;
    monitor.MainWindowRect = RECT { 8, 8, 8, 8 };
    monitor.LoadViewRect(monitorPath);
    EXPECT_EQ(3, monitor.ViewWindowRect.right);
    EXPECT_EQ(3, monitor.MainWindowRect.right);
    EXPECT_EQ(1, monitor.MainWindowMax);
    EXPECT_EQ(5, monitor.SecondPageNo);
    EXPECT_EQ(7, monitor.WindowStyle);
    EXPECT_FALSE(std::filesystem::exists(EnvironmentPath()));
}

TEST_F(EnvironmentSettings, DataFileNameFollowsThePattern)
{
    const INT64 time = MakeTime64(2024, 3, 5, 7, 8, 9);
    const struct {
        const char* pattern;
        const char* name;
    } cases[] = {
        { "YYYY-MM-DD_hh-mm-ss", "2024-03-05_07-08-09.SBD" },
        { "YY-MM-DD", "24-03-05.SBD" },
        { "", "202403050708.SBD" },
        { "YYYYMMDDhhmmss", "20240305070809.SBD" },
        { "計測mmMM", "計測0803.SBD" },
    };
    CEnvironmentSettings settings;
    for (const auto& c : cases) {
        settings.FileNamePattern = c.pattern;
        EXPECT_EQ(c.name, settings.MakeDataFileName(time)) << c.pattern;
    }
}

TEST_F(EnvironmentSettings, OverlongTextsAreCutToTheirFields)
{
    CEnvironmentSettings settings;
    settings.FileNamePattern = std::string(300, 'x') + "YYYY";
    const std::string name = settings.MakeDataFileName(MakeTime64(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(259u, name.size());
    EXPECT_EQ(".SBD", name.substr(name.size() - 4));

    WriteFileBytes(EnvironmentPath(), "[SamplingInfo]\r\nVersion=2.0\r\nBikou=" + std::string(1022, 'a') + "漢字\r\n");
    settings.LoadSettings(EnvironmentPath(), profile);
    EXPECT_EQ(std::string(1022, 'a'), settings.SamplingStart.Bikou);
}

TEST_F(EnvironmentSettings, PasswordIsStoredProtectedAndNeverLogged)
{
    const std::string password = "op3rat0r";
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    EXPECT_EQ("", settings.OperatorPassword);
    settings.OperatorPassword = password;
    ASSERT_TRUE(settings.SaveSettings(EnvironmentPath(), profile));

    const std::string stored = profile.GetProfileString("Environment", "ZelmoraVer");
    EXPECT_TRUE(win::IsProtectedSecret(stored));
    EXPECT_EQ(std::string::npos, ReadFileBytes(profile.GetPath()).find(password));
    EXPECT_EQ(std::string::npos, ReadFileBytes(EnvironmentPath()).find(password));

    CEnvironmentSettings read;
    read.LoadSettings(EnvironmentPath(), profile);
    EXPECT_EQ(password, read.OperatorPassword);
    EXPECT_EQ(std::string::npos, ReadFileBytes(GetLogFilePath()).find(password));
}

TEST_F(EnvironmentSettings, PlainPasswordOfAnEarlierInstallationIsReadAndSavedProtected)
{
    ASSERT_TRUE(profile.WriteProfileString("Environment", "ZelmoraVer", "plain8"));
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    EXPECT_EQ("plain8", settings.OperatorPassword);
    ASSERT_TRUE(settings.SaveSettings(EnvironmentPath(), profile));
    EXPECT_TRUE(win::IsProtectedSecret(profile.GetProfileString("Environment", "ZelmoraVer")));
    EXPECT_EQ(std::string::npos, ReadFileBytes(profile.GetPath()).find("plain8"));
}

TEST_F(EnvironmentSettings, TamperedPasswordReadsAsNone)
{
    std::string sealed;
    ASSERT_TRUE(win::ProtectSecret("secret", sealed));
    sealed[sealed.size() - 3] = sealed[sealed.size() - 3] == 'A' ? 'B' : 'A';
    ASSERT_TRUE(profile.WriteProfileString("Environment", "ZelmoraVer", sealed));
    CEnvironmentSettings settings;
    settings.LoadSettings(EnvironmentPath(), profile);
    EXPECT_EQ("", settings.OperatorPassword);
}

TEST(RegistryProfile, LivesInTheUserConfigFolderAndRoundTrips)
{
    CRegistryProfile profile(kCompany, kApplication);
    EXPECT_EQ(zmotest::TestFolder() + "/config/Kavrent/Zelmora Ver4 Measure.ini", profile.GetPath());
    EXPECT_EQ("none", profile.GetProfileString("DialogInformation\\TrendSectionDlg", "Window.Top", "none"));
    EXPECT_EQ(-1, profile.GetProfileInt("DialogInformation\\TrendSectionDlg", "Col0.Width", -1));

    ASSERT_TRUE(profile.WriteProfileInt("DialogInformation\\TrendSectionDlg", "Col0.Width", 120));
    ASSERT_TRUE(profile.WriteProfileString("DialogInformation\\TrendSectionDlg", "Window.Top", "40"));
    ASSERT_TRUE(profile.WriteProfileString("ChannelListHeaderWidth_Measure", "タグ", "64"));

    CRegistryProfile other(kCompany, kApplication);
    EXPECT_EQ(120, other.GetProfileInt("DialogInformation\\TrendSectionDlg", "Col0.Width", -1));
    EXPECT_EQ("40", other.GetProfileString("DialogInformation\\TrendSectionDlg", "Window.Top"));
    EXPECT_EQ("64", other.GetProfileString("ChannelListHeaderWidth_Measure", "タグ"));
}

} // namespace
