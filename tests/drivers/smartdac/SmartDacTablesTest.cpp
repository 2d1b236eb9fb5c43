#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacModels.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(SmartDacModels, RangeRowsAsTabled)
{
    struct Case {
        const char* kind;
        const char* range;
        double lower;
        double upper;
        int decimals;
        const char* command;
    };
    const Case cases[] = {
        { "Skip", "", 0, 0, 0, "Skip" },
        { "Volt", "20mV", -20.0, 20.0, 3, "20mV" },
        { "DI", "CONTACT", 0, 1, 0, "DI" },
        { "DI", "LEVEL", 0, 1, 0, "Level" },
        { "Pulse", "Level", 0, 200000, 0, "LevelRange" },
        { "Trans", "4-20mA", 4.0, 20.0, 3, "AO_4-20mA" },
        { "Manual", "4-20mA", 4.0, 20.0, 3, "AO_4-20mA" },
        { "GS", "4-20mA", 4.0, 20.0, 3, "4-20mA" },
        { "GS", "1-5V", 1.0, 5.0, 4, "1-5V" },
        { "RTD", "Pt200WEED", -10.0, 25.0, 2, "Pt200WEED" },
        { "TC", "XK", -20.0, 600.0, 1, "XK" },
    };
    CSmartDaq driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + "/" + c.range);
        double lower = 9, upper = 9;
        int decimals = 9;
        EXPECT_TRUE(driver.GetRangeLimits(c.kind, c.range, lower, upper, decimals));
        EXPECT_DOUBLE_EQ(c.lower, lower);
        EXPECT_DOUBLE_EQ(c.upper, upper);
        EXPECT_EQ(c.decimals, decimals);
        EXPECT_EQ(c.command, driver.Context().RangeDefinitions.at(c.kind).at(c.range).CommandText);
    }
    std::size_t rows = 0;
    for (const auto& kind : driver.Context().RangeDefinitions)
        rows += kind.second.size();
    EXPECT_EQ(69u, rows);
    EXPECT_EQ(12u, driver.Context().RangeDefinitions.size());
    EXPECT_EQ(std::string("Manual"), SmartDacModels::kRangeRows[68].Kind);
}

TEST(SmartDacModels, LookupsWithoutARowFindNothingAndAddNothing)
{
    CSmartDaq driver;
    double lower = 1, upper = 1;
    int decimals = 3;
    EXPECT_FALSE(driver.GetRangeLimits("volt", "2V", lower, upper, decimals));
    EXPECT_EQ(0, decimals);
    EXPECT_EQ(0.0, upper);
    EXPECT_TRUE(driver.GetRangeLimits("Skip", "2V", lower, upper, decimals));
    decimals = 2;
    EXPECT_TRUE(driver.GetRangeLimits("MATH", "----", lower, upper, decimals));
    EXPECT_EQ(2, decimals);
    EXPECT_DOUBLE_EQ(999999.99, upper);
    EXPECT_DOUBLE_EQ(-999999.99, lower);
    EXPECT_EQ(12u, driver.Context().RangeDefinitions.size());
    EXPECT_FALSE(driver.IsKnownMode("2v"));
    EXPECT_TRUE(driver.IsKnownMode("KpvsAu7Fe"));
}

TEST(SmartDacModels, RangeNamesAreMappedBackFromTheirCommandTexts)
{
    CSmartDaq driver;
    EXPECT_EQ("LEVEL", driver.FindRangeName("DI", "Level"));
    EXPECT_EQ("CONTACT", driver.FindRangeName("DI", "DI"));
    EXPECT_EQ("Level", driver.FindRangeName("Pulse", "LevelRange"));
    EXPECT_EQ("4-20mA", driver.FindRangeName("Trans", "AO_4-20mA"));
    EXPECT_EQ("Other", driver.FindRangeName("Volt", "Other"));
}

TEST(SmartDacModels, AllowedKindsByModuleAndChannel)
{
    CSmartDaq driver;
    std::vector<std::string> kinds { "old" };
    driver.GetAllowedKinds(7, 1208, kinds, true);
    EXPECT_EQ((std::vector<std::string> { "Skip", "DI" }), kinds);
    driver.GetAllowedKinds(7, 1209, kinds, true);
    EXPECT_EQ((std::vector<std::string> { "DO" }), kinds);
    driver.GetAllowedKinds(6, 0, kinds, false);
    EXPECT_EQ((std::vector<std::string> { "DO", "DO" }), kinds);
    driver.GetAllowedKinds(42, 0, kinds, true);
    EXPECT_EQ((std::vector<std::string> { "Skip" }), kinds);
}

TEST(SmartDacModels, RangeNamesAndUnits)
{
    CSmartDaq driver;
    std::vector<std::string> names;
    EXPECT_EQ(1, driver.GetRangeList(4, "GS", names));
    EXPECT_EQ("4-20mA", names[0]);
    driver.GetRangeList(1, "GS", names);
    EXPECT_EQ((std::vector<std::string> { "1-5V", "0.4-2V" }), names);
    driver.GetRangeList(2, "DI", names);
    EXPECT_EQ((std::vector<std::string> { "LEVEL", "CONTACT" }), names);
    driver.GetRangeList(7, "DI", names);
    EXPECT_EQ((std::vector<std::string> { "-" }), names);
    EXPECT_EQ(20, driver.GetRangeList(1, "TC", names));
    EXPECT_EQ("XK", names.back());
    EXPECT_EQ(25, driver.GetRangeList(1, "RTD", names));
    EXPECT_EQ("Pt100G", names.back());
    EXPECT_EQ(0, driver.GetRangeList(6, "DO", names));
    EXPECT_EQ(1, driver.GetRangeList(0, "COM", names));

    struct Case {
        const char* kind;
        const char* range;
        const char* unit;
    };
    const Case cases[] = { { "TC", "KpvsAu7Fe", "K" }, { "RTD", "J263B", "K" }, { "RTD", "Pt100", "℃" },
        { "Volt", "200mV", "mV" }, { "Volt", "2V", "V" }, { "GS", "1-5V", "V" }, { "GS", "4-20mA", "mA" },
        { "Trans", "0-20mA", "mA" }, { "DI", "-", "" }, { "Pulse", "Level", "" } };
    for (const Case& c : cases)
        EXPECT_EQ(c.unit, driver.GetRangeUnit(c.kind, c.range)) << c.kind << "/" << c.range;
}

TEST(SmartDacModels, CapacitiesByModelSuffixAndOption)
{
    EXPECT_EQ(200, SmartDacModels::MathCapacity("'GX20'", "-2", true));
    EXPECT_EQ(500, SmartDacModels::ComCapacity("'GX20'", "-2", true));
    EXPECT_EQ(100, SmartDacModels::MathCapacity("'GM10'", "-9", true));
    EXPECT_EQ(0, SmartDacModels::ComCapacity("'GM10'", "-9", true));
    EXPECT_EQ(50, SmartDacModels::MathCapacity("'GP10'", "", true));
    EXPECT_EQ(0, SmartDacModels::MathCapacity("'GX20'", "-2", false));
    EXPECT_EQ(0, SmartDacModels::MathCapacity("GX20", "-2", true));
}

class BuildTables : public testing::Test {
protected:
    void Place(int unit, int slot, int code) { driver.SetModuleType(SmartDacModels::ModulePosition(unit, slot), code); }
    const CSmartDaqRangeInfo& At(int n) { return driver.Context().RangeInfo[n]; }

    CSmartDaq driver;
};

TEST_F(BuildTables, EmptySlotsGiveNoChannels)
{
    driver.BuildRangeTables();
    EXPECT_EQ(0, driver.GetChannelMax());
    EXPECT_EQ(1, At(0).LoggerChannel);
}

TEST_F(BuildTables, ChannelsAreNumberedByUnitSlotAndChannel)
{
    Place(0, 3, 1);
    Place(2, 5, 1);
    Place(1, 0, 7);
    ASSERT_EQ(34, driver.GetChannelMax());
    EXPECT_EQ(301, At(0).LoggerChannel);
    EXPECT_EQ(310, At(9).LoggerChannel);
    EXPECT_EQ(1001, At(10).LoggerChannel);
    EXPECT_EQ("DI", At(10).Mode);
    EXPECT_EQ("-", At(17).Range);
    EXPECT_EQ(1009, At(18).LoggerChannel);
    EXPECT_EQ("DO", At(18).Mode);
    EXPECT_EQ("Alarm", At(18).Range);
    EXPECT_EQ(1, At(18).RangeMax);
    EXPECT_EQ(0, At(18).RangeMin);
    EXPECT_EQ(1014, At(23).LoggerChannel);
    EXPECT_EQ(2501, At(24).LoggerChannel);
    EXPECT_EQ(2510, At(33).LoggerChannel);
    EXPECT_EQ(1, At(33).ModuleType);
}

TEST_F(BuildTables, KindsTheModuleDoesNotAllowAreReset)
{
    CSmartDaqRangeInfo& first = driver.Context().RangeInfo[0];
    first.Mode = "TC";
    first.Range = "K";
    first.RangeFlp = 1;
    CSmartDaqRangeInfo& second = driver.Context().RangeInfo[1];
    second.Mode = "RTD";
    second.Scale = 2;
    second.AlarmType[0] = 1;
    second.AlarmType[5] = 3;
    second.Unit = "x";
    driver.Context().RangeInfo[2].Mode = "volt";
    Place(0, 0, 2);
    EXPECT_EQ("TC", At(0).Mode);
    EXPECT_EQ("K", At(0).Range);
    EXPECT_EQ(1, At(0).RangeFlp);
    const CSmartDaqRangeInfo& reset = At(1);
    EXPECT_EQ("Volt", reset.Mode);
    EXPECT_EQ("2V", reset.Range);
    EXPECT_EQ(-20000, reset.RangeMin);
    EXPECT_EQ(20000, reset.RangeMax);
    EXPECT_EQ(4, reset.RangeFlp);
    EXPECT_EQ(0, reset.Scale);
    EXPECT_EQ(-20000, reset.ScaleMin);
    EXPECT_EQ(4, reset.ScalePoint);
    EXPECT_EQ("V", reset.Unit);
    EXPECT_EQ(0, reset.AlarmType[0]);
    EXPECT_EQ(3, reset.AlarmType[5]);
    EXPECT_EQ("Volt", At(2).Mode);
}

TEST_F(BuildTables, SlowModulesRaiseTheInterval)
{
    driver.SetInterval(100);
    Place(0, 0, 3);
    EXPECT_EQ(500, driver.GetMinimumInterval());
    Place(0, 1, 2);
    EXPECT_EQ(1000, driver.GetMinimumInterval());
    driver.SetInterval(2000);
    driver.BuildRangeTables();
    EXPECT_EQ(2000, driver.GetMinimumInterval());
}

TEST_F(BuildTables, AnalogueOutputsGetTheirOutputDefault)
{
    Place(0, 9, 10);
    ASSERT_EQ(4, driver.GetChannelMax());
    EXPECT_EQ("Manual", At(0).Mode);
    EXPECT_EQ("4-20mA", At(0).Range);
    EXPECT_EQ(2, At(0).AOType);
    EXPECT_EQ("mA", At(0).Unit);
    EXPECT_EQ(901, At(0).LoggerChannel);
}

TEST_F(BuildTables, MathAndCommunicationChannelsFollowTheMeasuringOnes)
{
    Place(0, 0, 1);
    MathChannelTable math;
    math.Entries[1].Mode = 1;
    math.Entries[1].Flp = 3;
    math.Entries[4].Mode = 1;
    ComChannelTable com;
    com.Entries[0].Mode = 1;
    driver.SetComTable(com);
    driver.SetComEnable(1);
    driver.SetMathTable(math);
    EXPECT_EQ(0, driver.GetCalcChannelMax() - driver.GetComChannelMax() - 0) << "math off";
    driver.SetCalcEnable(1);
    EXPECT_EQ(3, driver.GetCalcChannelMax());
    EXPECT_EQ(2, At(10).LoggerChannel);
    EXPECT_EQ(5, At(11).LoggerChannel);
    EXPECT_EQ(1, At(12).LoggerChannel);
    EXPECT_EQ(3, driver.GetCalcDecimals()[0]);
    EXPECT_EQ(1, driver.Context().CalcChannelNo[0]);
    EXPECT_EQ("MATH", driver.GetChannelMode(10));
    EXPECT_EQ("COM", driver.GetChannelMode(12));
    EXPECT_EQ("----", driver.GetChannelRange(12));
    driver.SetCalcEnable(0);
    EXPECT_EQ(1, driver.GetCalcChannelMax());
    EXPECT_EQ(1, At(10).LoggerChannel) << "the communication channel moved up";
}

TEST_F(BuildTables, ChannelRecordsStopAtTheLastRecord)
{
    for (int unit = 0; unit <= 6; ++unit)
        for (int slot = 0; slot < (unit == 0 ? 10 : 6); ++slot)
            Place(unit, slot, 5);
    ASSERT_EQ(736, driver.GetChannelMax());
    MathChannelTable math;
    for (auto& entry : math.Entries)
        entry.Mode = 1;
    ComChannelTable com;
    for (auto& entry : com.Entries)
        entry.Mode = 1;
    driver.SetCalcEnable(1);
    driver.SetComEnable(1);
    driver.SetMathTable(math);
    driver.SetComTable(com);
    EXPECT_EQ(200, driver.GetCalcChannelMax() - driver.GetComChannelMax());
    EXPECT_EQ(1200 - 736 - 200, driver.GetComChannelMax());
}

TEST_F(BuildTables, ChannelKindsAndAccessors)
{
    Place(0, 0, 1);
    Place(0, 1, 6);
    CSmartDaqRangeInfo& record = driver.Context().RangeInfo[0];
    EXPECT_EQ(2, driver.GetChannelKind(0));
    record.Scale = 4;
    record.LogMax = 1e3;
    EXPECT_EQ(4, driver.GetChannelKind(0));
    EXPECT_EQ(1e3, driver.GetChannelScaleMax(0));
    EXPECT_TRUE(driver.IsChannelScaled(0));
    EXPECT_EQ(6, driver.GetChannelKind(10));
    record.Mode = "Skip";
    EXPECT_EQ(-1, driver.GetChannelKind(0));
    driver.SetChannelAlarmValueRaw(1, 0, 77);
    EXPECT_EQ(77, driver.GetChannelAlarmValueRaw(1, 0));
    driver.SetChannelAlarmValue(1, 1, 0.5);
    EXPECT_EQ(5000, driver.GetChannelAlarmValueRaw(1, 1));
    EXPECT_EQ(0, driver.GetChannelAlarmValueRaw(5000, 0));
    EXPECT_EQ(101, driver.GetChannelNumber(10));
}

TEST_F(BuildTables, InsertAndRemoveMoveRecordsAndRenumber)
{
    Place(0, 0, 1);
    driver.Context().RangeInfo[2].Title = "third";
    driver.InsertChannel(2);
    EXPECT_EQ("third", At(2).Title);
    EXPECT_EQ("third", At(3).Title);
    EXPECT_EQ(4, At(3).LoggerChannel);
    driver.RemoveChannel(2);
    driver.RemoveChannel(2);
    EXPECT_EQ("", At(2).Title);
    EXPECT_EQ(3, At(2).LoggerChannel);
    driver.InsertChannel(1199);
    driver.RemoveChannel(1199);
    EXPECT_EQ(10, driver.GetChannelMax());
}

TEST(SmartDaqMapChannelNumber, GroupsOfSixty)
{
    CSmartDaq driver;
    EXPECT_EQ(0, driver.MapChannelNumber(1));
    EXPECT_EQ(59, driver.MapChannelNumber(60));
    EXPECT_EQ(60, driver.MapChannelNumber(101));
    EXPECT_EQ(359, driver.MapChannelNumber(560));
    EXPECT_EQ(-1, driver.MapChannelNumber(61));
    EXPECT_EQ(-1, driver.MapChannelNumber(601));
}

} // namespace
