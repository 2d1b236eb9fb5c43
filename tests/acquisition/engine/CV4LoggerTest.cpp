#include "TestDriver.h"
#include "support/TestFolderFile.h"

#include "acquisition/engine/CV4Logger.h"
#include "core/IniFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using zmotest::TestDriver;

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string BasicSection(const std::string& keys)
{
    return "[BasicSetting]\r\n" + keys;
}

TEST(CV4Logger, MissingLoggerIDIsMadeFromKindAndEntryNumber)
{
    struct Case {
        int kind;
        int entryNo;
        const char* id;
    };
    const Case cases[] = {
        { 18, 2, "SM03" },
        { 17, 9, "SM10" },
        { 14, 0, "WT200001" },
        { 6, 0, "DA01" },
        { 8, 1, "M302" },
        { 9, 3, "MX04" },
        { 10, 0, "MW01" },
        { 11, 4, "MEL05" },
        { 12, 0, "WT01" },
        { 13, 0, "DX01" },
        { 15, 0, "UT01" },
        { 16, 0, "YA01" },
        { 7, 0, "" },
        { 0, 0, "" },
    };
    const std::string path = zmotest::TestFolderFile("id.lif");
    for (const Case& c : cases) {
        WriteFile(path,
            BasicSection("LoggerType=" + std::to_string(c.kind) + "\r\nEntryNo=" + std::to_string(c.entryNo) + "\r\n"));
        TestDriver driver(0);
        EXPECT_TRUE(driver.LoadSettingsFromFile(path));
        EXPECT_EQ(driver.GetLoggerID(), c.id) << "kind " << c.kind;
    }
    WriteFile(path, BasicSection("LoggerID=Boiler\r\nLoggerType=18\r\n"));
    TestDriver named;
    named.LoadSettingsFromFile(path);
    EXPECT_EQ(named.GetLoggerID(), "Boiler");
}

TEST(CV4Logger, MissingKeysLoadTheirDefaults)
{
    TestDriver fresh;
    EXPECT_EQ(fresh.GetSubnetMask(), "");
    EXPECT_EQ(fresh.GetGateway(), "");
    EXPECT_EQ(fresh.GetConnectionText(), "192.168.1.1");
    EXPECT_TRUE(fresh.IsEnabled());

    const std::string path = zmotest::TestFolderFile("defaults.lif");
    WriteFile(path, BasicSection("Port=0\r\n"));
    TestDriver driver;
    driver.SetEnabled(false);
    driver.SetPort(99);
    driver.SetComment("old");
    driver.LoadSettingsFromFile(path);
    EXPECT_TRUE(driver.IsEnabled());
    EXPECT_EQ(driver.GetSubnetMask(), "255.255.255.0");
    EXPECT_EQ(driver.GetGateway(), "0.0.0.0");
    EXPECT_EQ(driver.GetConnectionText(), "192.168.1.1");
    EXPECT_EQ(driver.GetPort(), 0);
    EXPECT_EQ(driver.GetComment(), "");
    EXPECT_EQ(driver.GetInterval(), 1000);
    EXPECT_EQ(driver.GetLoggerType(), 0);
    EXPECT_EQ(driver.familyValue, -1); // the family's own part was read too
    EXPECT_EQ(driver.GetSettingsPath(), path);

    struct Case {
        const char* stored;
        bool enabled;
    };
    for (const Case& c : { Case { "5", true }, Case { "1", true }, Case { "0", false }, Case { "", true } }) {
        WriteFile(path, BasicSection(std::string("Enable=") + c.stored + "\r\n"));
        driver.LoadSettingsFromFile(path);
        EXPECT_EQ(driver.IsEnabled(), c.enabled) << c.stored;
    }
}

TEST(CV4Logger, UnreadableFileLeavesTheSettingsAlone)
{
    TestDriver driver(18);
    driver.SetComment("mine");
    driver.familyValue = 3;
    EXPECT_FALSE(driver.LoadSettingsFromFile(zmotest::TestFolderFile("missing.lif")));
    EXPECT_EQ(driver.GetLoggerType(), 18);
    EXPECT_EQ(driver.GetComment(), "mine");
    EXPECT_EQ(driver.familyValue, 3);
    EXPECT_EQ(driver.GetSettingsPath(), zmotest::TestFolderFile("missing.lif"));
}

TEST(CV4Logger, InstrumentFileKeepsEveryBasicSetting)
{
    const std::string first = zmotest::TestFolderFile("Plant_01.lif");
    TestDriver driver(18, 3, 1);
    driver.SetLoggerID("炉01");
    driver.SetEntryNo(4);
    driver.SetIPAddress("10.0.0.7");
    driver.SetSubnetMask("255.255.0.0");
    driver.SetGateway("10.0.0.1");
    driver.SetPort(34434);
    driver.SetGpibBoardNo(2);
    driver.SetEnabled(false);
    driver.SetInterval(500);
    driver.SetComment("北棟");
    driver.SetCalcEnable(1);
    driver.SetComEnable(1);
    driver.SetComChannelMax(5);
    driver.SetModuleMax(6);
    driver.SetSequenceChannel(0, 12);
    driver.SetSequenceChannel(399, -3);
    driver.SetSequenceChannel(400, 77); // kept in memory only
    driver.SetSequenceChannel(2400, 1); // outside the table: ignored
    driver.familyValue = 42;
    ASSERT_TRUE(driver.SaveSettingsToFile(first));

    const std::string text = ReadFile(first);
    EXPECT_EQ(text.rfind(std::string(IniFile::kHeaderLine) + "\r\n[BasicSetting]\r\n", 0), 0u) << text;
    for (const char* line :
        { "CalcChannelMax=1\r\n", "CalcEnable=1\r\n", "ChannelMax=3\r\n", "ComChannelMax=5\r\n", "ComEnable=1\r\n",
            "Comment=北棟\r\n", "Enable=0\r\n", "EntryNo=4\r\n", "Gateway=10.0.0.1\r\n", "GpibBoardNo=2\r\n",
            "IPAddress=10.0.0.7\r\n", "Interval=500\r\n", "LoggerID=炉01\r\n", "LoggerType=18\r\n", "ModuleMax=6\r\n",
            "Port=34434\r\n", "SubnetMask=255.255.0.0\r\n", "[TestSetting]\r\nValue=42\r\n" })
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const std::size_t sequence = text.find("SequenceChannel=12,0,");
    ASSERT_NE(sequence, std::string::npos);
    const std::string sequenceLine = text.substr(sequence, text.find("\r\n", sequence) - sequence);
    EXPECT_EQ(std::count(sequenceLine.begin(), sequenceLine.end(), ','), 399);
    EXPECT_EQ(sequenceLine.substr(sequenceLine.size() - 3), ",-3");

    TestDriver loaded;
    loaded.LoadSettingsFromFile(first);
    EXPECT_EQ(loaded.GetLoggerID(), "炉01");
    EXPECT_EQ(loaded.GetEntryNo(), 4);
    EXPECT_EQ(loaded.GetLoggerType(), 18);
    EXPECT_EQ(loaded.GetChannelMax(), 3);
    EXPECT_EQ(loaded.GetCalcChannelMax(), 1);
    EXPECT_EQ(loaded.GetComChannelMax(), 5);
    EXPECT_EQ(loaded.GetModuleMax(), 6);
    EXPECT_EQ(loaded.GetConnectionText(), "10.0.0.7");
    EXPECT_EQ(loaded.GetSubnetMask(), "255.255.0.0");
    EXPECT_EQ(loaded.GetGateway(), "10.0.0.1");
    EXPECT_EQ(loaded.GetPort(), 34434);
    EXPECT_EQ(loaded.GetGpibBoardNo(), 2);
    EXPECT_FALSE(loaded.IsEnabled());
    EXPECT_EQ(loaded.GetInterval(), 500);
    EXPECT_EQ(loaded.GetComment(), "北棟");
    EXPECT_EQ(loaded.GetCalcEnable(), 1);
    EXPECT_EQ(loaded.GetComEnable(), 1);
    EXPECT_EQ(loaded.SequenceEntry(0), 12);
    EXPECT_EQ(loaded.SequenceEntry(399), -3);
    EXPECT_EQ(loaded.SequenceEntry(400), 0);
    EXPECT_EQ(loaded.familyValue, 42);
}

TEST(CV4Logger, SaveWithoutPathWritesWhereTheDriverLastLoadedOrSaved)
{
    TestDriver driver;
    EXPECT_FALSE(driver.SaveSettingsToFile()); // nowhere to write yet

    const std::string loadedFrom = zmotest::TestFolderFile("a.lif");
    WriteFile(loadedFrom, BasicSection("LoggerType=18\r\n"));
    driver.LoadSettingsFromFile(loadedFrom);
    driver.SetComment("one");
    ASSERT_TRUE(driver.SaveSettingsToFile());
    EXPECT_NE(ReadFile(loadedFrom).find("Comment=one\r\n"), std::string::npos);

    const std::string other = zmotest::TestFolderFile("b.lif");
    driver.SetComment("two");
    ASSERT_TRUE(driver.SaveSettingsToFile(other));
    driver.SetComment("three");
    ASSERT_TRUE(driver.SaveSettingsToFile());
    EXPECT_NE(ReadFile(other).find("Comment=three\r\n"), std::string::npos);
    EXPECT_NE(ReadFile(loadedFrom).find("Comment=one\r\n"), std::string::npos);

    EXPECT_FALSE(driver.SaveSettingsToFile(zmotest::TestFolderFile("no such folder/c.lif")));
}

TEST(CV4Logger, ChannelLabelsHaveTwoDigitsForMx100AndMw100)
{
    struct Case {
        int kind;
        const char* label;
    };
    for (const Case& c : { Case { 9, "07" }, Case { 10, "07" }, Case { 18, "007" }, Case { 6, "007" } }) {
        TestDriver driver(c.kind, 10, 0);
        EXPECT_EQ(driver.GetChannelLabel(6), c.label) << c.kind;
    }
    CV4Logger base;
    EXPECT_EQ(base.GetChannelLabel(5), "000");
}

TEST(CV4Logger, BaseGivesNeutralAnswers)
{
    CV4Logger base;
    EXPECT_FALSE(base.Open());
    EXPECT_FALSE(base.IsConnected());
    EXPECT_EQ(base.GetAlarmKindText(0), "OFF");
    EXPECT_EQ(base.GetAlarmKindText(1), "High");
    EXPECT_EQ(base.GetAlarmKindText(2), "Low");
    EXPECT_EQ(base.GetAlarmKindText(3), "");
    EXPECT_EQ(base.GetAlarmLevelCount(), 4);
    std::vector<int> types { 9 };
    base.GetValueTypes(types, nullptr);
    EXPECT_EQ(types, (std::vector<int> { 0, 1, 2 }));
    std::vector<std::string> names;
    EXPECT_EQ(base.GetDoChannelList(names, 0), 0);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(base.GetRangeInfo(0), nullptr);
    EXPECT_EQ(base.CreateChannelPage(0, nullptr, 70), nullptr);
    EXPECT_EQ(base.GetExtraChannelMax(), 0);
    EXPECT_EQ(base.GetMinimumInterval(), 1000);
    CRangeInfo* record = base.CreateRangeInfo();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Mode, "VOLT");
    base.DeleteRangeInfo(record);

    CRangeInfo range;
    range.ScalePoint = 1;
    range.ScaleMin = -5;
    range.ScaleMax = 250;
    EXPECT_DOUBLE_EQ(base.GetDisplayMin(0, range), -2.0);
    EXPECT_DOUBLE_EQ(base.GetDisplayMax(0, range), 2.0);
    range.Scale = 1;
    EXPECT_DOUBLE_EQ(base.GetDisplayMin(0, range), -0.5);
    EXPECT_DOUBLE_EQ(base.GetDisplayMax(0, range), 25.0);

    TestDriver driver(18, 2, 0);
    driver.channels[1].rangeDecimals = 3;
    EXPECT_EQ(driver.GetChannelDisplayDecimals(1), 3);
    driver.SetErrorCode(-5);
    driver.SetErrorMessage("失敗");
    EXPECT_EQ(driver.CV4Logger::CheckConfiguration(), -5);
    EXPECT_EQ(driver.GetErrorText(), "失敗");
    driver.ClearStatus();
    EXPECT_EQ(driver.CV4Logger::CheckConfiguration(), 0);
    EXPECT_EQ(driver.GetErrorText(), "");
}

TEST(CV4Logger, RequestsAreFlaggedUntilCleared)
{
    CV4Logger driver;
    EXPECT_FALSE(driver.HasPendingRequests());
    void (CV4Logger::*requests[])()
        = { &CV4Logger::RequestAlarmAck, &CV4Logger::RequestDoOutput, &CV4Logger::RequestAoOutput,
              &CV4Logger::RequestAlarmSettings, &CV4Logger::RequestCommandSend, &CV4Logger::RequestClockSet };
    for (auto request : requests) {
        (driver.*request)();
        EXPECT_TRUE(driver.HasPendingRequests());
        driver.ClearRequests();
        EXPECT_FALSE(driver.HasPendingRequests());
    }
    driver.QueueCommand("SR1");
    driver.LockRequests();
    driver.QueueCommand("SR2"); // the request lock may be entered again
    EXPECT_EQ(driver.GetPendingCommandCount(), 2);
    driver.UnlockRequests();
    driver.ClearRequests();
    EXPECT_EQ(driver.GetPendingCommandCount(), 2); // the command list stays
}

TEST(CV4Logger, CopyFromTakesTheSharedSettingsButNotTheConnection)
{
    TestDriver source(10, 4, 2);
    source.SetLoggerID("MW09");
    source.SetEntryNo(8);
    source.SetIPAddress("10.1.1.1");
    source.SetPort(34318);
    source.SetEnabled(false);
    source.SetFamilySetting(1);
    source.SetSequenceChannel(10, 5);
    source.SetConnected(true);
    TestDriver target(18);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetLoggerID(), "MW09");
    EXPECT_EQ(target.GetEntryNo(), 8);
    EXPECT_EQ(target.GetLoggerType(), 10);
    EXPECT_EQ(target.GetChannelMax(), 4);
    EXPECT_EQ(target.GetCalcChannelMax(), 2);
    EXPECT_EQ(target.GetConnectionText(), "10.1.1.1");
    EXPECT_EQ(target.GetPort(), 34318);
    EXPECT_FALSE(target.IsEnabled());
    EXPECT_EQ(target.GetFamilySetting(), 1);
    EXPECT_EQ(target.SequenceEntry(10), 5);
    EXPECT_FALSE(target.IsConnected());
}

TEST(CV4Logger, ConnectAndConfigureStopsAtTheFirstFailingStep)
{
    struct Case {
        const char* what;
        void (*arrange)(TestDriver&);
        int result;
        const char* message;
    };
    const Case cases[] = {
        { "open", [](TestDriver& d) { d.openResult = false; }, -1, "before" },
        { "configuration", [](TestDriver& d) { d.configurationResult = -2; }, -2,
            "設定と実際の構成が違います。構成の取得または再構築して下さい" },
        { "other configuration answers go on", [](TestDriver& d) { d.configurationResult = -3; }, 2, "before" },
        { "initial settings", [](TestDriver& d) { d.initResult = 1; }, -9, "初期化送信に失敗しました。" },
        { "digital outputs", [](TestDriver& d) { d.doResult = false; }, -6, "DO設定送信に失敗しました。" },
        { "analogue outputs", [](TestDriver& d) { d.aoResult = false; }, -7, "AO設定送信に失敗しました。" },
        { "preparation", [](TestDriver& d) { d.prepareResult = false; }, -1, "before" },
        { "channel count", [](TestDriver& d) { d.channelResult = -1; }, -8,
            "設定と実際のチャネル数が違います。レンジ情報を送信か受信して下さい。" },
    };
    for (const Case& c : cases) {
        TestDriver driver(18, 2, 0);
        driver.channelResult = 2;
        driver.SetErrorMessage("before");
        c.arrange(driver);
        int decimals[2] = {};
        EXPECT_EQ(driver.ConnectAndConfigure(false, decimals), c.result) << c.what;
        EXPECT_EQ(driver.GetErrorText(), c.message) << c.what;
        EXPECT_EQ(driver.IsConnected(), c.result >= 0) << c.what;
    }
}

TEST(CV4Logger, ConnectAndConfigureRunsTheStepsInOrder)
{
    TestDriver driver(18, 2, 0);
    driver.SetEntryNo(11);
    driver.channelResult = 2;
    driver.channels[1].rangeDecimals = 3;
    int decimals[2] = { -1, -1 };
    EXPECT_EQ(driver.ConnectAndConfigure(true, decimals), 2);
    EXPECT_EQ(decimals[1], 3);
    const std::vector<std::string> expected { "Open", "CheckConfiguration", "SendInit", "SendDoSettings",
        "SendAoSettings", "SendRangeInfo-1", "ShowSegment12", "SetClock", "PrepareMeasurement", "CheckChannels" };
    EXPECT_EQ(driver.calls, expected);

    TestDriver first(18, 0, 0);
    first.ConnectAndConfigure(false, nullptr);
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "SendRangeInfo-1"), 0);
    EXPECT_EQ(std::count(first.calls.begin(), first.calls.end(), "ShowSegment01"), 1);
}

} // namespace
