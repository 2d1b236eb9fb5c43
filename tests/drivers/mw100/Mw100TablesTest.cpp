#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"

#include <gtest/gtest.h>

namespace {

using namespace Mw100Models;

TEST(Mw100Tables, RangeLimitsFollowTheTableAndTheCallersDecimalsForMath)
{
    struct Case {
        const char* kind;
        const char* range;
        int decimalsIn;
        double lower;
        double upper;
        int decimals;
    };
    const Case cases[] = {
        { "VOLT", "2V", 9, -2.0, 2.0, 4 },
        { "VOLT", "HQ 60mV", 9, 0.0, 60.0, 3 },
        { "RRJC", "TYPE K", 9, -200.0, 1370.0, 1 },
        { "RTD", "HQ Pt100 1mA", 9, -140.0, 150.0, 2 },
        { "OHM", "2kΩ", 9, 0.0, 2000.0, 1 },
        { "MATH", "----", 1, -3000.0, 3000.0, 1 },
        { "SKIP", "anything", 3, 0.0, 0.0, 0 },
    };
    CMw100 driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.range);
        double lower = 99.0;
        double upper = 99.0;
        int decimals = c.decimalsIn;
        ASSERT_TRUE(driver.GetRangeLimits(c.kind, c.range, lower, upper, decimals));
        EXPECT_DOUBLE_EQ(c.lower, lower);
        EXPECT_DOUBLE_EQ(c.upper, upper);
        EXPECT_EQ(c.decimals, decimals);
    }
}

TEST(Mw100Tables, LookupsOfUnknownPairsFindNothingAndInsertNothing)
{
    CMw100 driver;
    double lower = 0.0;
    double upper = 0.0;
    int decimals = 0;
    EXPECT_FALSE(driver.GetRangeLimits("VOLT", "3V", lower, upper, decimals));
    EXPECT_FALSE(driver.GetRangeLimits("XYZ", "2V", lower, upper, decimals));
    EXPECT_EQ(nullptr, driver.FindRange("VOLT", "3V"));
    EXPECT_EQ(nullptr, driver.FindRange("XYZ", "2V"));
    EXPECT_EQ(10u, driver.Context().RangeTable.at("VOLT").size());
    EXPECT_EQ(0u, driver.Context().RangeTable.count("XYZ"));
}

TEST(Mw100Tables, RangeListsDependOnTheModule)
{
    struct Case {
        int module;
        const char* kind;
        std::size_t count;
        const char* last;
    };
    const Case cases[] = {
        { kUniversalH04, "RTD", 35, "Cu10 GOST" },
        { kUniversalM10, "RTD", 27, "Cu10 GOST" },
        { kVoltRtd, "RTD", 29, "Pt1000" },
        { 0, "RTD", 37, "Pt1000" },
        { kDigitalLevel, "DI", 1, "LEVEL" },
        { kDigital, "DI", 2, "CONTACT" },
        { 0, "RRJC", 19, "TYPE XK GOST" },
        { 0, "COM", 1, "CAN" },
        { 0, "MATH", 1, "----" },
        { 0, "SKIP", 0, "" },
        { 0, "XYZ", 0, "" },
    };
    CMw100 driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " on " + std::to_string(c.module));
        std::vector<std::string> names { "stale" };
        EXPECT_EQ(static_cast<int>(c.count), driver.GetRangeList(c.module, c.kind, names));
        ASSERT_EQ(c.count, names.size());
        if (c.count > 0) {
            EXPECT_EQ(c.last, names.back());
        }
    }
    std::vector<std::string> oneMilliamp;
    driver.GetRangeList(kUniversalM10, "RTD", oneMilliamp);
    EXPECT_EQ((std::vector<std::string> { "Pt100 1mA", "JPt100 1mA", "HQ Pt100 1mA", "HQ JPt100 1mA", "Ni100 SAMA" }),
        std::vector<std::string>(oneMilliamp.begin(), oneMilliamp.begin() + 5));
}

TEST(Mw100Tables, UnitsAndCommandTexts)
{
    struct Case {
        const char* kind;
        const char* range;
        const char* unit;
        const char* command;
    };
    const Case cases[] = {
        { "VOLT", "60mV", "mV", "60mV" },
        { "VOLT", "HQ 60mV", "mV", "60mVH" },
        { "VOLT", "2V", "V", "2V" },
        { "TC", "KpvsAu7Fe", "K", "KpvsAu7Fe" },
        { "TC", "W/WRe26", "℃", "WWRe26" },
        { "RTD", "J263B", "K", "J263B" },
        { "RTD", "HQ Pt100 1mA", "℃", "Pt100-1H" },
        { "STR", "2000μSTR", "μSTR", "2000uSTR" },
        { "OHM", "2kΩ", "Ω", "2000ohm" },
        { "DI", "LEVEL", "", "LEVEL" },
    };
    CMw100 driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        EXPECT_EQ(c.unit, driver.GetRangeUnit(c.kind, c.range));
        ASSERT_NE(nullptr, driver.FindRange(c.kind, c.range));
        EXPECT_EQ(c.command, driver.FindRange(c.kind, c.range)->CommandText);
        EXPECT_EQ(c.range, driver.FindRangeName(c.kind, c.command));
    }
    EXPECT_EQ("Pt9999", driver.FindRangeName("RTD", "Pt9999"));
    for (const char* kind : { "VOLT", "TC", "RTD", "DI", "STR", "OHM", "PULSE", "RRJC", "COM" })
        EXPECT_TRUE(driver.IsScalableMode(kind)) << kind;
    EXPECT_FALSE(driver.IsScalableMode("MATH"));
    EXPECT_FALSE(driver.IsScalableMode("SKIP"));
}

TEST(Mw100Tables, ModulesLayTheirChannelsOutBySlot)
{
    CMw100 driver;
    driver.SetModuleType(0, kStrainNdi);
    driver.SetModuleType(1, kUniversalM10);
    driver.SetModuleType(2, kDigital);
    ASSERT_EQ(24, driver.GetChannelMax());
    EXPECT_EQ(1, driver.GetChannelNumber(0));
    EXPECT_EQ(4, driver.GetChannelNumber(3));
    EXPECT_EQ(11, driver.GetChannelNumber(4));
    EXPECT_EQ(21, driver.GetChannelNumber(14));
    EXPECT_EQ(30, driver.GetChannelNumber(23));
    EXPECT_EQ("STR", driver.GetChannelMode(0));
    EXPECT_EQ("DI", driver.GetChannelMode(14));
    EXPECT_EQ(6, driver.GetChannelKind(14));
    EXPECT_EQ(kDigital, driver.GetRangeInfo(14)->ModuleType);
}

TEST(Mw100Tables, AUniversalRebuildKeepsItsKindsAndResetsOthers)
{
    CMw100 driver;
    driver.SetModuleType(0, kUniversalM10);
    driver.GetRangeInfo(0)->Mode = "TC";
    driver.GetRangeInfo(0)->Range = "TYPE K";
    driver.GetRangeInfo(1)->Mode = "STR";
    driver.GetRangeInfo(1)->Range = "2000uSTR";
    driver.GetRangeInfo(2)->Mode = "SKIP";
    driver.RebuildChannels();
    EXPECT_EQ("TC", driver.GetChannelMode(0));
    EXPECT_EQ("TYPE K", driver.GetChannelRange(0));
    EXPECT_EQ("VOLT", driver.GetChannelMode(1));
    EXPECT_EQ("20mV", driver.GetChannelRange(1));
    EXPECT_EQ(3, driver.GetChannelRangeDecimals(1));
    EXPECT_DOUBLE_EQ(20.0, driver.GetChannelRangeMax(1));
    EXPECT_EQ("SKIP", driver.GetChannelMode(2));
    EXPECT_EQ(-1, driver.GetChannelKind(2));
}

TEST(Mw100Tables, WideModulesWriteAndReleaseTheirNeighbours)
{
    CMw100 driver;
    driver.SetModuleType(5, kDigital);
    driver.SetModuleType(3, kCanTriple);
    EXPECT_EQ(kCanContinued, driver.GetModuleType(4));
    EXPECT_EQ(kCanContinued, driver.GetModuleType(5));
    driver.SetModuleType(0, kVtd);
    EXPECT_EQ(kVtd, driver.GetModuleType(1));
    EXPECT_EQ(kVtd, driver.GetModuleType(2));
    EXPECT_EQ(60, driver.GetChannelMax());

    CMw100 edge;
    edge.SetModuleType(6, kDigital);
    edge.SetModuleType(3, kDigital);
    edge.SetModuleType(4, kVtd);
    EXPECT_EQ(kVtd, edge.GetModuleType(5));
    edge.SetModuleType(4, kDigital);
    EXPECT_EQ(kDigital, edge.GetModuleType(3));
    EXPECT_EQ(0, edge.GetModuleType(5));
    EXPECT_EQ(kDigital, edge.GetModuleType(6));
}

TEST(Mw100Tables, OutputModulesPrepareTheirUnsetRecords)
{
    CMw100 driver;
    driver.Context().DoInfo[20].Type = 0;
    driver.Context().DoInfo[21].Reset(CMw100DoInfo::kFail);
    driver.Context().AoPwmInfo[30].Type = 0;
    driver.Context().AoPwmInfo[30].SpanMax = 5;
    driver.SetModuleType(2, kDoModule);
    driver.SetModuleType(3, kAoModule);
    EXPECT_EQ(0, driver.GetChannelMax());
    EXPECT_EQ(CMw100DoInfo::kAlarm, driver.Context().DoInfo[20].Type);
    EXPECT_EQ(CMw100DoInfo::kFail, driver.Context().DoInfo[21].Type);
    EXPECT_EQ(10000, driver.Context().AoPwmInfo[30].SpanMax);
}

TEST(Mw100Tables, LabelsAndKinds)
{
    CMw100 driver;
    driver.SetModuleType(0, kUniversalH04);
    driver.SetCalcChannelMax(2);
    driver.RebuildChannels();
    driver.GetRangeInfo(0)->LoggerChannel = 5;
    driver.Context().CalcChannelNo[0] = -1;
    driver.Context().CalcChannelNo[1] = 6;
    EXPECT_EQ("05", driver.GetChannelLabel(0));
    EXPECT_EQ("A--", driver.GetChannelLabel(4));
    EXPECT_EQ("A07", driver.GetChannelLabel(5));
    EXPECT_EQ("MATH", driver.GetChannelMode(4));
    EXPECT_EQ(2, driver.GetChannelKind(4));

    CMw100RangeInfo& hq = *static_cast<CMw100RangeInfo*>(driver.GetRangeInfo(1));
    hq.Range = "HQ 6V";
    EXPECT_EQ(1, driver.GetChannelKind(1));
    hq.Scale = 1;
    EXPECT_EQ(0, driver.GetChannelKind(1));
}

TEST(Mw100Tables, ANewDriverHoldsTheConstructorsDefaults)
{
    CMw100 driver;
    const Mw100Context& c = driver.Context();
    EXPECT_EQ(10, driver.GetLoggerType());
    EXPECT_EQ("MW100", driver.GetModelName());
    EXPECT_EQ(34318, driver.GetPort());
    EXPECT_TRUE(driver.IsEnabled());
    EXPECT_TRUE(driver.IsFifoMode());
    EXPECT_EQ(0, driver.GetChannelMax());
    EXPECT_EQ(0, c.CommType);
    EXPECT_EQ(38400, c.Rs232cBaudRate);
    EXPECT_EQ(8, c.Rs232cDataLength);
    EXPECT_EQ((std::array<int, 3> { 1000, 2000, 5000 }), c.SelInterval);
    for (int group : c.ModuleIntervalGroup)
        EXPECT_EQ(1, group);
    EXPECT_EQ(8, c.AlarmRHInterval);
    EXPECT_EQ(8, c.AlarmRLInterval);
    EXPECT_EQ(0, c.AlarmHold);
    const CMw100ModbusSettings& m = c.ModbusSettings;
    EXPECT_EQ(502, m.ServerPortNo);
    EXPECT_EQ(60, m.TopCalcChannel);
    EXPECT_EQ((std::vector<std::string> { "", "", "", "", "1", "", "10", "1" }),
        (std::vector<std::string> { m.MasterInterval, m.MasterTimeOut, m.MasterWait, m.MasterRetry,
            m.MasterRecoverTime, m.ClientInterval, m.ClientKeepTime, m.ClientRecoverTime }));
    EXPECT_EQ("OFF", m.MasterCommands[99].Fields[0]);
    EXPECT_EQ(2, c.MathSettings.Channels[0].Flp);
    EXPECT_DOUBLE_EQ(100.0, c.MathSettings.Channels[299].Max);
    EXPECT_EQ(10, c.RangeInfo[359].AlarmDelay);
}

} // namespace
