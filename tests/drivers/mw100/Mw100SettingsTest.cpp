#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Context.h"
#include "support/SettingsFileLines.h"
#include "support/StoredCountCases.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(Mw100Settings, ABaseOnlyFileLoadsTheUnitsDefaults)
{
    CMw100 driver;
    driver.Context().SelInterval = { 7, 7, 7 };
    driver.Context().Rs232cBaudRate = 9600;
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nPort=0\r\nLoggerType=10\r\n");
    const Mw100Context& c = driver.Context();
    EXPECT_EQ(34318, driver.GetPort());
    EXPECT_EQ((std::array<int, 3> { 1000, 2000, 5000 }), c.SelInterval);
    EXPECT_EQ((std::array<int, 6> { 1, 1, 1, 1, 1, 1 }), c.ModuleIntervalGroup);
    EXPECT_EQ(38400, c.Rs232cBaudRate);
    EXPECT_EQ(8, c.Rs232cDataLength);
    EXPECT_EQ(64, c.DoInfo[0].Type);
    EXPECT_EQ(1, c.DoInfo[59].Mode);
    EXPECT_EQ(0, c.AoPwmInfo[0].Type);
    EXPECT_EQ(-10000, c.AoPwmInfo[0].SpanMin);
    EXPECT_EQ(0, c.MathSettings.Channels[0].Mode);
    EXPECT_EQ(502, c.ModbusSettings.ServerPortNo);
    EXPECT_FALSE(driver.IsFifoMode());
    EXPECT_EQ(10, driver.GetLoggerType());
}

TEST(Mw100Settings, StoredValuesAsTheReadersTakeThem)
{
    struct Case {
        const char* lines;
        std::function<void(const Mw100Context&, CMw100&)> check;
    };
    const Case cases[] = {
        { "[BasicSetting]\r\nSelInterval=0,500,700\r\n",
            [](const Mw100Context& c, CMw100&) { EXPECT_EQ((std::array<int, 3> { 1000, 2000, 5000 }), c.SelInterval); } },
        { "[BasicSetting]\r\nSelInterval=200,0,0\r\nModuleIntervalGroup=3,0,4,2,1,9\r\n",
            [](const Mw100Context& c, CMw100&) {
                EXPECT_EQ((std::array<int, 3> { 200, 0, 0 }), c.SelInterval);
                EXPECT_EQ((std::array<int, 6> { 3, 1, 1, 2, 1, 1 }), c.ModuleIntervalGroup);
            } },
        { "[BasicSetting]\r\nChannelMax=1\r\n[ChannelInfo01]\r\nAlarmRelayNo=I001,,R1,I0020\r\nMode=TC\r\n",
            [](const Mw100Context& c, CMw100&) {
                EXPECT_EQ("TC", c.RangeInfo[0].Mode);
                EXPECT_EQ("I001", c.RangeInfo[0].AlarmRelayNo[0]);
                for (int level = 1; level < 4; ++level)
                    EXPECT_EQ("", c.RangeInfo[0].AlarmRelayNo[level]);
                EXPECT_EQ(10, c.RangeInfo[0].AlarmDelay);
            } },
        { "[DOInfo03]\r\nType=0\r\n[DOInfo04]\r\nType=66\r\n",
            [](const Mw100Context& c, CMw100&) {
                EXPECT_EQ(64, c.DoInfo[2].Type);
                EXPECT_EQ(66, c.DoInfo[3].Type);
            } },
        { "[MODBUS]\r\nModbusClientMode=0\r\nServerPortNo=1502\r\nMaster=1\r\nTopCalcChannel=5\r\n",
            [](const Mw100Context& c, CMw100&) {
                EXPECT_EQ(1502, c.ModbusSettings.ServerPortNo);
                EXPECT_EQ(0, c.ModbusSettings.Master);
                EXPECT_EQ(60, c.ModbusSettings.TopCalcChannel);
            } },
        { "[MODBUS]\r\nModbusClientMode=1\r\nMaster=1\r\nMasterCommnad005=READ,1,30001\r\n"
          "MasterCommnad006=READ,1,30001,INT16,A001,A002\r\nClientServerList02=192.168.1.9,502,3\r\n",
            [](const Mw100Context& c, CMw100&) {
                EXPECT_EQ(1, c.ModbusSettings.Master);
                EXPECT_EQ("OFF", c.ModbusSettings.MasterCommands[4].Fields[0]);
                EXPECT_EQ("A002", c.ModbusSettings.MasterCommands[5].Fields[5]);
                EXPECT_EQ("192.168.1.9", c.ModbusSettings.Servers[1].Fields[0]);
                EXPECT_EQ("10", c.ModbusSettings.ClientKeepTime);
            } },
        { "[BasicSetting]\r\nCalcEnable=1\r\nCalcChannelMax=9\r\n[MATH]\r\nMode150=1\r\nFormula150=A001\r\nMode0151=1\r\n",
            [](const Mw100Context& c, CMw100& d) {
                EXPECT_EQ(1, c.MathSettings.Channels[149].Mode);
                EXPECT_EQ("A001", c.MathSettings.Channels[149].Formula);
                EXPECT_EQ(0, c.MathSettings.Channels[150].Mode);
                EXPECT_EQ(0, c.MathSettings.Channels[0].Flp) << "the reader's default, not the new record's";
                EXPECT_EQ(1, d.GetCalcChannelMax()) << "the recount";
            } },
        { "[BasicSetting]\r\nChannelMax=500\r\nCalcChannelMax=500\r\n",
            [](const Mw100Context&, CMw100& d) {
                EXPECT_EQ(60, d.GetChannelMax());
                EXPECT_TRUE(d.IsFifoMode());
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        CMw100 driver;
        zmotest::LoadSettingsLines(driver, c.lines);
        c.check(driver.Context(), driver);
    }
}

void Configure(CMw100& driver)
{
    driver.SetLoggerID("MW-A");
    driver.SetSubnetMask("255.255.0.0");
    driver.SetGateway("10.0.0.254");
    driver.SetModuleType(0, static_cast<int>(0xF0001C10u));
    driver.SetModuleType(2, 0x00402010);
    Mw100Context& c = driver.Context();
    c.RangeInfo[3].Mode = "TC";
    c.RangeInfo[3].Range = "TYPE K";
    c.RangeInfo[3].AlarmRelayNo[1] = "I002";
    c.RangeInfo[3].RjcValue = 7;
    c.SelInterval = { 500, 0, 60000 };
    c.ModuleIntervalGroup[2] = 3;
    c.CommType = 1;
    c.Rs232cPotrNo = 3;
    c.DoInfo[20].Reset(67);
    c.AoPwmInfo[7].Reset(96);
    c.AoPwmInfo[7].Preset = 5000;
    c.MathSettings.Constants[59] = "1.5";
    c.MathSettings.Channels[0].Mode = 1;
    c.MathSettings.Channels[0].Formula = "(A001+A002)/2";
    c.MathSettings.Channels[0].Min = -1.5;
    c.MathSettings.Channels[61].Mode = 1;
    c.ModbusSettings.ModbusClientMode = 1;
    c.ModbusSettings.ClientCommands[99].Fields = { "READ", "1", "30001", "INT16", "C001", "C002" };
    c.ModbusSettings.Servers[9].Fields = { "10.0.0.1", "502", "1" };
    c.RecordOn = 1;
    driver.SetCalcEnable(1);
}

TEST(Mw100Settings, SaveLoadSaveGivesTheSameFile)
{
    CMw100 written;
    Configure(written);
    ASSERT_TRUE(written.SaveSettingsToFile(zmotest::kSettingsFile));
    const std::string first = ReadFileBytes(zmotest::kSettingsFile);
    CMw100 read;
    ASSERT_TRUE(read.LoadSettingsFromFile(zmotest::kSettingsFile));
    ASSERT_TRUE(read.SaveSettingsToFile("again.lif"));
    EXPECT_TRUE(first == ReadFileBytes("again.lif")) << "see " << zmotest::kSettingsFile << " and again.lif";
    EXPECT_TRUE(read.Context().RangeInfo[3].IsEqualFull(written.Context().RangeInfo[3]));
    EXPECT_EQ(written.Context().MathSettings, read.Context().MathSettings);
    EXPECT_EQ(written.Context().ModbusSettings.ClientCommands, read.Context().ModbusSettings.ClientCommands);
    EXPECT_EQ(1, read.GetCalcChannelMax());
    EXPECT_EQ(1, read.GetExtraChannelMax());
}

TEST(Mw100Settings, NoChannelsMeansPollingAndNoChannelSections)
{
    CMw100 driver;
    zmotest::LoadSettingsLines(driver, "[BasicSetting]\r\nChannelMax=0\r\n[ChannelInfo01]\r\nMode=TC\r\n");
    EXPECT_FALSE(driver.IsFifoMode());
    ASSERT_TRUE(driver.SaveSettingsToFile("saved.lif"));
    EXPECT_EQ(std::string::npos, ReadFileBytes("saved.lif").find("ChannelInfo"));
}

TEST(Mw100Settings, CopiesTakeTheWholeConfiguration)
{
    CMw100 source;
    Configure(source);
    CMw100 copy;
    copy.CopySettings(source);
    const Mw100Context& a = source.Context();
    const Mw100Context& b = copy.Context();
    for (std::size_t i = 0; i < a.RangeInfo.size(); ++i)
        ASSERT_TRUE(a.RangeInfo[i].IsEqualFull(b.RangeInfo[i])) << i;
    EXPECT_EQ(a.ModuleType, b.ModuleType);
    EXPECT_EQ(a.SelInterval, b.SelInterval);
    EXPECT_EQ(a.ModuleIntervalGroup, b.ModuleIntervalGroup);
    EXPECT_EQ(a.DoInfo, b.DoInfo);
    EXPECT_EQ(a.AoPwmInfo, b.AoPwmInfo);
    EXPECT_EQ(a.MathSettings, b.MathSettings);
    EXPECT_EQ(a.ModbusSettings, b.ModbusSettings);
    EXPECT_EQ(a.CalcChannelNo, b.CalcChannelNo);
    EXPECT_EQ(a.CommType, b.CommType);
    EXPECT_EQ(a.RecordOn, b.RecordOn);
    EXPECT_EQ(source.GetExtraChannelMax(), copy.GetExtraChannelMax());

    CMw100 viaBase;
    static_cast<CV4Logger&>(viaBase).CopyFrom(source);
    EXPECT_EQ(a.ModbusSettings, viaBase.Context().ModbusSettings);
}

// The unit has no communication channels.
TEST(Mw100Settings, ACommunicationChannelCountIsCutToTheNoneTheUnitHas)
{
    zmotest::ExpectStoredCountsHeld<CMw100>(
        {
            { "ChannelMax=10\r\nComChannelMax=2147483647\r\n", 10, 0, 0,
                "MW100 の ComChannelMax 2147483647 を 0 に制限しました" },
            { "ChannelMax=61\r\nComChannelMax=-1\r\n", 60, 0, 0, "MW100 の ChannelMax 61 を 60 に制限しました" },
        },
        Mw100Context::kRecords);
}

} // namespace
