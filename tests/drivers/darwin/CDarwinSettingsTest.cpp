#include "DarwinTestDriver.h"

#include "acquisition/engine/CAllLogger.h"
#include "drivers/common/CalcChannelTable.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinContext.h"
#include "support/LogText.h"
#include "support/SettingsFileLines.h"
#include "support/StoredCountCases.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CDarwinSettings, ThePortModeOfOlderFilesFollowsTheirPortAndAFileWithoutAPortDialsItsModesPort)
{
    struct Case {
        const char* lines;
        int port;
        int mode;
    };
    for (const Case& c : { Case { "Port=0\r\nPortCmdMode=1\r\n", 34150, 0 },
             Case { "Port=12345\r\nPortCmdMode=0\r\n", 34151, 1 },
             Case { "Port=34150\r\nPortNoVer=2.0\r\nPortCmdMode=1\r\n", 34150, 1 },
             Case { "Port=4000\r\nPortNoVer=2.0\r\n", 4000, 0 },
             Case { "PortNoVer=2.0\r\nPortCmdMode=0\r\n", 34150, 0 },
             Case { "PortNoVer=2.0\r\nPortCmdMode=1\r\n", 34151, 1 } }) {
        CDarwin driver;
        zmotest::LoadSettingsLines(driver, std::string("[BasicSetting]\r\n") + c.lines);
        EXPECT_EQ(driver.GetPort(), c.port) << c.lines;
        EXPECT_EQ(driver.Context().PortCmdMode, c.mode) << c.lines;
    }
}

TEST(CDarwinSettings, RecordsTakeTheirKeysAndDefaults)
{
    CDarwin driver;
    zmotest::LoadSettingsLines(driver,
        "[BasicSetting]\r\nLoggerType=9\r\nChannelMax=3\r\nModuleType=1\r\nRs232cDataLength=7\r\n"
        "Rs232cParity=258\r\nCalcChannelNo=5,-1,60,-7\r\n"
        "[ChannelInfo01]\r\nAlarmRelayNo=I01,0101,,12345\r\nMode=TC\r\nAcKessen=1Ph3W\r\nAverageNum=4\r\n"
        "[ChannelInfo03]\r\nMode=SKIP\r\nLoggerType=2\r\n");
    EXPECT_EQ(driver.GetLoggerType(), 6);
    const DarwinContext& c = driver.Context();
    const CDarwinRangeInfo& first = c.RangeInfo[0];
    EXPECT_EQ(first.AlarmRelayNo[0], "I01");
    EXPECT_EQ(first.AlarmRelayNo[1], "101");
    EXPECT_EQ(first.AlarmRelayNo[2], "");
    EXPECT_EQ(first.AlarmRelayNo[3], "345");
    EXPECT_EQ(first.Mode, "TC");
    EXPECT_EQ(first.AcKessen, "1Ph3W");
    EXPECT_EQ(first.AverageNum, 4);
    const CDarwinRangeInfo& missing = c.RangeInfo[1];
    EXPECT_EQ(missing.LoggerType, 6);
    EXPECT_EQ(missing.Mode, "");
    EXPECT_EQ(missing.Range, "");
    EXPECT_EQ(missing.RangeMin, 0);
    EXPECT_EQ(missing.RangeMax, 0);
    EXPECT_EQ(c.RangeInfo[2].LoggerType, 2);
    EXPECT_EQ(c.RangeInfo[3].Mode, "VOLT") << "no section past the channels is read";
    EXPECT_EQ(c.Rs232cDataLength, 7);
    EXPECT_EQ(c.Rs232cParity, 2) << "kept in its byte";
    EXPECT_EQ(c.CalcChannelNo[0], 5);
    EXPECT_EQ(c.CalcChannelNo[1], -1);
    EXPECT_EQ(c.CalcChannelNo[2], -1) << "past A60";
    EXPECT_EQ(c.CalcChannelNo[3], -1);
    EXPECT_EQ(c.CalcChannelNo[4], -1) << "a short list sets only its own entries";
    EXPECT_EQ(driver.GetChannelMax(), 10) << "rebuilt from the modules";
    EXPECT_EQ(c.RangeInfo[5].LoggerChannel, 6);
}

// The unit type picks where the module table's units begin: a stand-alone unit (0) or an expandable system.
TEST(CDarwinSettings, AUnitTypeOutsideItsTwoValuesLoadsAsAnExpandableSystem)
{
    for (const char* stored : { "-2147483648", "-1", "2", "2147483647" }) {
        CDarwin driver;
        zmotest::LoadSettingsLines(
            driver, std::string("[BasicSetting]\r\nUnitType=") + stored + "\r\nModuleType=1,0,0,0,0,0,1\r\n");
        EXPECT_EQ(driver.Context().UnitType, 1) << stored;
        EXPECT_EQ(driver.GetChannelMax(), 10) << stored << ": the first unit's module alone";
        EXPECT_EQ(driver.Context().RangeInfo[0].LoggerChannel, 1) << stored;
        EXPECT_NE(zmotest::LogText().find(
                      std::string("DARWIN のユニット構成 ") + stored + " は範囲外のため 1 として読み込みました"),
            std::string::npos)
            << stored;
    }
    CDarwin standAlone;
    zmotest::LoadSettingsLines(standAlone, "[BasicSetting]\r\nUnitType=0\r\nModuleType=1,0,0,0,0,0,1\r\n");
    EXPECT_EQ(standAlone.GetChannelMax(), 20);
}

TEST(CDarwinSettings, CountsBeyondTheRecordsAreClamped)
{
    CDarwin driver;
    zmotest::LoadSettingsLines(
        driver, "[BasicSetting]\r\nChannelMax=400\r\nCalcChannelMax=5\r\n[ChannelInfo360]\r\nMode=DI\r\n");
    EXPECT_EQ(driver.Context().RangeInfo[359].Mode, "DI");
    EXPECT_NE(zmotest::LogText().find("DARWIN チャネル数 400 + 5 を 360 + 0 に制限しました"), std::string::npos);
}

void Configure(CDarwin& driver)
{
    driver.SetUnitType(1);
    driver.SetModuleType(6, 1);
    driver.SetModuleType(7, 3);
    driver.SetModuleType(8, 1);
    DarwinContext& c = driver.Context();
    c.DarwinInterval = 2000;
    c.BasicInterval = 250;
    c.CommType = 1;
    c.GpibAddress = 7;
    c.Rs232cPotrNo = 3;
    c.Rs232cBaudRate = 9600;
    c.Rs232cDataLength = 7;
    c.Rs232cStopBits = 2;
    c.Rs232cParity = 1;
    c.PortCmdMode = 1;
    CalcChannelTable table;
    table.Constants[0] = "1.5";
    table.Records[1] = { 1, "K01*001", 3, -1.25, 9.5, "℃" };
    table.Records[59] = { 1, "A02+1", 0, 0.0, 1000.0, "" };
    driver.SetCalcEnable(1);
    driver.SetCalcTable(table);
    CDarwinRangeInfo& scaled = c.RangeInfo[0];
    scaled.Mode = "TC";
    scaled.Range = "Type-K";
    scaled.Scale = 1;
    scaled.ScaleMin = -50;
    scaled.ScaleMax = 700;
    scaled.Unit = "℃";
    scaled.AlarmType[3] = 5;
    scaled.AlarmValue[3] = 12;
    scaled.AlarmHist[3] = 2;
    scaled.AlarmRelayNo[3] = "I03";
    scaled.AlarmColor[3] = 0x00FF00;
    scaled.Title = "炉内温度";
    scaled.TagNo = "T-1";
    c.RangeInfo[2].DeltaFlag = 1;
    c.RangeInfo[2].DeltaChannel = 1;
    c.RangeInfo[10].AcSampleMode = "W";
    c.RangeInfo[10].AcKessen = "3Ph4W";
    c.RangeInfo[10].AverageNum = 8;
    c.RangeInfo[27].Mode = "MATH";
    driver.BuildChannelList();
}

void ExpectSameDriver(CDarwin& a, CDarwin& b)
{
    const DarwinContext& x = a.Context();
    const DarwinContext& y = b.Context();
    EXPECT_EQ(a.GetChannelMax(), b.GetChannelMax());
    EXPECT_EQ(a.GetCalcChannelMax(), b.GetCalcChannelMax());
    for (std::size_t i = 0; i < x.RangeInfo.size(); ++i) {
        EXPECT_TRUE(x.RangeInfo[i].IsEqual(y.RangeInfo[i])) << i;
        EXPECT_EQ(x.RangeInfo[i].LoggerChannel, y.RangeInfo[i].LoggerChannel) << i;
        EXPECT_EQ(x.RangeInfo[i].AcKessen, y.RangeInfo[i].AcKessen) << i;
        EXPECT_EQ(x.RangeInfo[i].AcSampleMode, y.RangeInfo[i].AcSampleMode) << i;
        EXPECT_EQ(x.RangeInfo[i].AverageNum, y.RangeInfo[i].AverageNum) << i;
        EXPECT_EQ(x.RangeInfo[i].Title, y.RangeInfo[i].Title) << i;
    }
    EXPECT_EQ(x.CalcTable.Constants, y.CalcTable.Constants);
    EXPECT_EQ(x.CalcTable.Records, y.CalcTable.Records);
    EXPECT_TRUE(std::equal(std::begin(x.CalcChannelNo), std::end(x.CalcChannelNo), std::begin(y.CalcChannelNo)));
    EXPECT_TRUE(std::equal(std::begin(x.ModuleType), std::end(x.ModuleType), std::begin(y.ModuleType)));
    EXPECT_EQ(x.UnitType, y.UnitType);
    EXPECT_EQ(x.DarwinInterval, y.DarwinInterval);
    EXPECT_EQ(x.BasicInterval, y.BasicInterval);
    EXPECT_EQ(x.CommType, y.CommType);
    EXPECT_EQ(x.GpibAddress, y.GpibAddress);
    EXPECT_EQ(x.Rs232cPotrNo, y.Rs232cPotrNo);
    EXPECT_EQ(x.Rs232cBaudRate, y.Rs232cBaudRate);
    EXPECT_EQ(x.Rs232cDataLength, y.Rs232cDataLength);
    EXPECT_EQ(x.Rs232cStopBits, y.Rs232cStopBits);
    EXPECT_EQ(x.Rs232cParity, y.Rs232cParity);
    EXPECT_EQ(x.PortCmdMode, y.PortCmdMode);
}

TEST(CDarwinSettings, SavingWritesEveryChannelAndMathRowAndTheDeviceListGivesTheSameDriverBack)
{
    const std::string folder = zmotest::TestFolder();
    CAllLogger list;
    CV4Logger* made = CreateDarwinDriver();
    list.AddLogger(made);
    auto& original = dynamic_cast<CDarwin&>(*made);
    Configure(original);
    ASSERT_EQ(original.GetChannelMax(), 26);
    ASSERT_EQ(original.GetCalcChannelMax(), 2);
    ASSERT_TRUE(list.SaveLoggerFiles(folder, "Plant"));

    const std::string file = ReadFileBytes(CAllLogger::GetLoggerFilePath(folder, "Plant", 1));
    EXPECT_NE(file.find("\r\nRs232cPotrNo=3\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nPortNoVer=2.0\r\n"), std::string::npos);
    EXPECT_NE(file.find("\r\nPortCmdMode=1\r\n"), std::string::npos);
    EXPECT_NE(file.find("[ChannelInfo28]"), std::string::npos);
    EXPECT_EQ(file.find("[ChannelInfo29]"), std::string::npos);
    EXPECT_NE(file.find("Unit60="), std::string::npos);
    EXPECT_NE(file.find("\r\nAcKessen=3Ph4W\r\n"), std::string::npos);

    CAllLogger reloaded;
    reloaded.AddLogger(CreateDarwinDriver());
    reloaded.LoadLoggerFiles(folder, "Plant");
    auto* back = dynamic_cast<CDarwin*>(reloaded.GetLogger(0));
    ASSERT_NE(back, nullptr);
    ExpectSameDriver(original, *back);

    CDarwin copy;
    copy.CopySettings(original);
    ExpectSameDriver(original, copy);
    CDarwin viaBase;
    static_cast<CV4Logger&>(viaBase).CopyFrom(original);
    ExpectSameDriver(original, viaBase);
}

// The unit has no communication channels.
TEST(CDarwinSettings, ACommunicationChannelCountIsCutToTheNoneTheUnitHas)
{
    zmotest::ExpectStoredCountsHeld<CDarwin>(
        {
            { "ComChannelMax=-7\r\n", -1, 0, 0, "DARWIN の ComChannelMax -7 を 0 に制限しました" },
            { "ComChannelMax=2147483647\r\n", -1, 0, 0, "DARWIN の ComChannelMax 2147483647 を 0 に制限しました" },
        },
        DarwinContext::kRecords);
}

} // namespace
