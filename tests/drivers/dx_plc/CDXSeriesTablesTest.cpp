#include "acquisition/engine/DeviceFactories.h"
#include "acquisition/engine/DeviceKind.h"
#include "drivers/common/CommSettings.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/DXSeriesContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

CDXSeriesRangeInfo& Record(CDXSeries& driver, int channel)
{
    return *static_cast<CDXSeriesRangeInfo*>(driver.GetRangeInfo(channel));
}

TEST(DXSeriesObject, ANewDriverIsATwoChannelRecorderOnItsPort)
{
    const std::unique_ptr<CV4Logger> made(CreateDxDriver());
    auto* driver = dynamic_cast<CDXSeries*>(made.get());
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ("DX", driver->GetModelName());
    EXPECT_EQ(DeviceKind::Dx, driver->GetLoggerType());
    EXPECT_EQ(2, driver->GetChannelMax());
    EXPECT_EQ(34260, driver->GetPort());
    EXPECT_TRUE(driver->IsFifoMode());
    EXPECT_EQ(0, driver->GetTargetLogger());
    EXPECT_EQ(2, driver->GetModelChannels());
    EXPECT_EQ(8, driver->GetModelMathChannels());
    EXPECT_EQ(1000, driver->Context().DXInterval);
    CommSettings line;
    driver->GetCommSettings(line);
    EXPECT_EQ(38400, line.Rs232cBaudRate);
    EXPECT_EQ(0, line.CommType);
    const CDXSeriesRangeInfo& record = Record(*driver, 0);
    EXPECT_EQ(DeviceKind::Dx, record.LoggerType);
    EXPECT_EQ(10, record.AlarmDelay);
    EXPECT_EQ("VOLT", record.Mode);
    EXPECT_EQ(-20000, record.RangeMin);
}

TEST(DXSeriesObject, TheModelSetsTheChannelsAndTheirNumbers)
{
    CDXSeries driver;
    driver.SetTargetLogger(19);
    EXPECT_EQ(48, driver.GetChannelMax());
    EXPECT_EQ(60, driver.GetModelMathChannels());
    for (int channel = 0; channel < 48; ++channel)
        ASSERT_EQ(channel + 1, driver.GetChannelNumber(channel));
    driver.SetTargetLogger(20);
    driver.SetTargetLogger(-1);
    EXPECT_EQ(19, driver.GetTargetLogger()) << "an index outside the model table is refused";
    driver.SetTargetLogger(8);
    EXPECT_EQ(30, driver.GetChannelMax());
}

TEST(DXSeriesObject, LineSettingsGoBothWays)
{
    CDXSeries driver;
    CommSettings in;
    in.Address = "10.0.0.7";
    in.Port = 12345;
    in.CommType = 1;
    in.Rs232cPotrNo = 3;
    in.Rs232cBaudRate = 9600;
    in.Rs232cDataLength = 7;
    in.Rs232cStopBits = 2;
    in.Rs232cParity = 1;
    driver.SetCommSettings(in);
    CommSettings out;
    driver.GetCommSettings(out);
    EXPECT_EQ("10.0.0.7", out.Address);
    EXPECT_EQ(12345, out.Port);
    EXPECT_EQ(1, out.CommType);
    EXPECT_EQ(3, out.Rs232cPotrNo);
    EXPECT_EQ(9600, out.Rs232cBaudRate);
    EXPECT_EQ(7, out.Rs232cDataLength);
    EXPECT_EQ(2, out.Rs232cStopBits);
    EXPECT_EQ(1, out.Rs232cParity);
    EXPECT_EQ("RS-232C(4)", driver.GetConnectionText());
}

TEST(DXSeriesChannels, KindsAndLabelsOfMeasuringAndMathRecords)
{
    CDXSeries driver;
    Record(driver, 1).Mode = "DI";
    Record(driver, 3).Mode = "SKIP";
    driver.Context().CalcChannelNo[0] = -1;
    driver.Context().CalcChannelNo[1] = 100;
    driver.Context().CalcChannelNo[2] = 30;
    EXPECT_EQ(0, driver.GetChannelKind(0));
    EXPECT_EQ(6, driver.GetChannelKind(1));
    EXPECT_EQ(-1, driver.GetChannelKind(3)) << "SKIP holds for a math record too";
    EXPECT_EQ(2, driver.GetChannelKind(4));
    EXPECT_EQ("01", driver.GetChannelLabel(0));
    EXPECT_EQ("--", driver.GetChannelLabel(2));
    EXPECT_EQ("101", driver.GetChannelLabel(3));
    EXPECT_EQ("31", driver.GetChannelLabel(4));
    EXPECT_EQ("MATH", driver.GetChannelMode(2));
    EXPECT_EQ("----", driver.GetChannelRange(2));
    EXPECT_EQ("DI", driver.GetChannelMode(1));
    EXPECT_EQ(nullptr, driver.GetRangeInfo(120));
    EXPECT_EQ(-1, driver.GetChannelKind(-1));
}

struct LimitCase {
    const char* mode;
    const char* range;
    int decimalsIn;
    int decimals;
    double lower;
    double upper;
};

TEST(DXSeriesTables, RangeLimitsByModeAndRange)
{
    const LimitCase cases[] = {
        { "TC", "TYPE K", 0, 1, -200.0, 1370.0 },
        { "MATH", "----", 2, 2, -300.0, 300.0 },
        { "SKIP", "", 3, 0, 0.0, 0.0 },
        { "VOLT", "50V", 0, 3, -50.0, 50.0 },
        { "1-5V", "1-5V", 0, 3, 1.0, 5.0 },
        { "RTD", "Pt200W(WEED)", 0, 1, -100.0, 450.0 },
        { "TC", "WRe", 0, 1, 0.0, 2400.0 },
        { "TC", "Kp vs Au7Fe", 0, 1, 0.0, 300.0 },
        { "TC", "PLATINEL", 0, 1, 0.0, 1400.0 },
        { "TC", "PR40-20", 0, 1, 0.0, 1900.0 },
        { "TC", "NiNiMo", 0, 1, 0.0, 1310.0 },
        { "TC", "W/WRe26", 0, 1, 0.0, 2400.0 },
        { "TC", "TypeN(AWG14)", 0, 1, 0.0, 1300.0 },
        { "TC", "XK GOST", 0, 1, -200.0, 600.0 },
        { "TC", "TYPE Q", 4, 0, 0.0, 0.0 },
    };
    CDXSeries driver;
    for (const LimitCase& c : cases) {
        double lower = 99.0;
        double upper = 99.0;
        int decimals = c.decimalsIn;
        driver.GetRangeLimits(c.mode, c.range, lower, upper, decimals);
        EXPECT_EQ(c.decimals, decimals) << c.mode << " " << c.range;
        EXPECT_DOUBLE_EQ(c.lower, lower) << c.mode << " " << c.range;
        EXPECT_DOUBLE_EQ(c.upper, upper) << c.mode << " " << c.range;
    }
}

TEST(DXSeriesTables, UnitsAndRangeNames)
{
    CDXSeries driver;
    const char* const units[][3] = {
        { "VOLT", "200mV", "mV" },
        { "VOLT", "50V", "V" },
        { "RTD", "J263*B", "K" },
        { "TC", "Kp vs Au7Fe", "K" },
        { "TC", "TYPE K", "℃" },
        { "1-5V", "1-5V", "V" },
        { "DI", "LEVEL", "" },
        { "MATH", "----", "" },
    };
    for (const auto& unit : units)
        EXPECT_EQ(unit[2], driver.GetRangeUnit(unit[0], unit[1])) << unit[0] << " " << unit[1];
    EXPECT_EQ("Kp vs Au7Fe", driver.RangeNameFromCommand("TC", "KP"));
    EXPECT_EQ("Q", driver.RangeNameFromCommand("TC", "Q"));
    EXPECT_EQ("CONTACT", driver.RangeNameFromCommand("DI", "CONT"));
    EXPECT_EQ("K", driver.RangeNameFromCommand("RTD", "K")) << "only the mode's own ranges";
    for (const char* mode : { "VOLT", "TC", "RTD", "DI", "1-5V" })
        EXPECT_TRUE(driver.IsScalableMode(mode)) << mode;
    EXPECT_FALSE(driver.IsScalableMode("MATH"));
    EXPECT_FALSE(driver.IsScalableMode("SKIP"));
}

TEST(DXSeriesTables, EachFamilyListsItsRanges)
{
    CDXSeries driver;
    std::vector<std::string> names { "stale" };
    driver.SetTargetLogger(8);
    EXPECT_EQ(11, driver.ListRanges("TC", names));
    EXPECT_EQ("TYPE U", names.back());
    EXPECT_EQ(9, driver.ListRanges("RTD", names));
    EXPECT_EQ("Cu25", names.back());
    EXPECT_EQ(7, driver.ListRanges("VOLT", names));
    driver.SetTargetLogger(9);
    EXPECT_EQ(19, driver.ListRanges("TC", names));
    EXPECT_EQ("XK GOST", names.back());
    EXPECT_EQ(22, driver.GetRangeList("RTD", names));
    EXPECT_EQ("Pt200W(WEED)", names.back());
    EXPECT_EQ((std::vector<std::string> { "LEVEL", "CONTACT" }), (driver.ListRanges("DI", names), names));
    EXPECT_EQ(1, driver.ListRanges("MATH", names));
    EXPECT_EQ(0, driver.ListRanges("SKIP", names));
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(0, driver.ListRanges("STRAIN", names));
}

TEST(DXSeriesChannels, InternalSwitchesByFamily)
{
    CDXSeries driver;
    std::vector<std::string> names;
    for (int model : { 0, 8, 9, 19 }) {
        driver.SetTargetLogger(model);
        EXPECT_EQ(0, driver.GetDoChannelList(names, 0)) << model;
        EXPECT_EQ(0, driver.GetDoChannelList(names, 0x2)) << model;
    }
    driver.SetTargetLogger(8);
    EXPECT_EQ(6, driver.GetDoChannelList(names, 0x1));
    EXPECT_EQ("I01", names.front());
    EXPECT_EQ("I06", names.back());
    driver.SetTargetLogger(9);
    ASSERT_EQ(24, driver.GetDoChannelList(names, 0x101));
    EXPECT_EQ("I06", names[5]);
    EXPECT_EQ("I11", names[6]);
    EXPECT_EQ("I26", names[17]);
    EXPECT_EQ("I36", names[23]);
}

TEST(DXSeriesChannels, InsertingAndRemovingMoveTheFirstSixtyRecords)
{
    CDXSeries driver;
    driver.SetTargetLogger(19);
    for (int channel = 0; channel < 61; ++channel)
        Record(driver, channel).RangeMax = channel;
    driver.InsertChannel(2);
    EXPECT_EQ(2, Record(driver, 2).RangeMax);
    EXPECT_EQ(2, Record(driver, 3).RangeMax);
    EXPECT_EQ(58, Record(driver, 59).RangeMax);
    EXPECT_EQ(60, Record(driver, 60).RangeMax) << "record 60 takes no part";
    EXPECT_EQ(4, driver.GetChannelNumber(3));
    driver.RemoveChannel(2);
    EXPECT_EQ(2, Record(driver, 2).RangeMax);
    EXPECT_EQ(3, Record(driver, 3).RangeMax);
    EXPECT_EQ(58, Record(driver, 58).RangeMax);
    EXPECT_EQ(58, Record(driver, 59).RangeMax) << "the last record stays";

    for (int channel = 0; channel < 61; ++channel)
        Record(driver, channel).RangeMax = channel;
    Record(driver, 59).LoggerChannel = 77;
    driver.InsertChannel(59);
    driver.RemoveChannel(59);
    for (int channel = 0; channel < 61; ++channel)
        ASSERT_EQ(channel, Record(driver, channel).RangeMax) << channel;
    EXPECT_EQ(77, driver.GetChannelNumber(59)) << "beyond ChannelMax nothing is renumbered";
    EXPECT_EQ(48, driver.GetChannelNumber(47));
}

TEST(DXSeriesChannels, PastingKeepsTheChannelsNumberAndModule)
{
    CDXSeries driver;
    CDXSeriesRangeInfo dx;
    dx.LoggerChannel = 9;
    dx.ModuleType = 4;
    dx.Mode = "TC";
    dx.Filter = 3;
    dx.AlarmDelay = 25;
    Record(driver, 1).ModuleType = 2;
    driver.AssignRangeInfo(1, dx);
    EXPECT_EQ("TC", Record(driver, 1).Mode);
    EXPECT_EQ(3, Record(driver, 1).Filter);
    EXPECT_EQ(25, Record(driver, 1).AlarmDelay);
    EXPECT_EQ(1, Record(driver, 1).LoggerChannel);
    EXPECT_EQ(2, Record(driver, 1).ModuleType);

    CRangeInfo other;
    other.LoggerType = DeviceKind::Darwin;
    other.Mode = "RTD";
    driver.AssignRangeInfo(1, other);
    EXPECT_EQ("RTD", Record(driver, 1).Mode);
    EXPECT_EQ(3, Record(driver, 1).Filter) << "another family's record leaves the DX settings";
    EXPECT_EQ(DeviceKind::Darwin, Record(driver, 1).LoggerType);

    driver.SetRangeInfo(0, dx);
    EXPECT_EQ(9, Record(driver, 0).LoggerChannel) << "a set takes every setting";
    EXPECT_EQ(25, Record(driver, 0).AlarmDelay);
}

TEST(DXSeriesChannels, TheAccessorsReachTheRecords)
{
    CDXSeries driver;
    CDXSeriesRangeInfo& record = Record(driver, 0);
    record.Scale = 1;
    record.ScalePoint = 1;
    record.ScaleMin = -5;
    record.ScaleMax = 1234;
    record.Unit = "kPa";
    EXPECT_DOUBLE_EQ(2.0, driver.GetChannelRangeMax(0));
    EXPECT_DOUBLE_EQ(-2.0, driver.GetChannelRangeMin(0));
    EXPECT_EQ(4, driver.GetChannelRangeDecimals(0));
    EXPECT_TRUE(driver.IsChannelScaled(0));
    EXPECT_DOUBLE_EQ(123.4, driver.GetChannelScaleMax(0));
    EXPECT_DOUBLE_EQ(-0.5, driver.GetChannelScaleMin(0));
    EXPECT_EQ(1, driver.GetChannelScaleDecimals(0));
    EXPECT_EQ("kPa", driver.GetChannelUnit(0));
    driver.SetChannelAlarmType(0, 7, 3);
    driver.SetChannelAlarmValue(0, 7, 12.5);
    driver.SetChannelAlarmHysteresis(0, 7, 0.3);
    driver.SetChannelAlarmRelay(0, 7, "I11");
    driver.SetChannelAlarmColor(0, 7, 0x00FF00);
    driver.SetChannelAlarmType(0, 8, 5);
    EXPECT_EQ(3, driver.GetChannelAlarmType(0, 7));
    EXPECT_EQ(125, driver.GetChannelAlarmValueRaw(0, 7));
    EXPECT_EQ(3, driver.GetChannelAlarmHystRaw(0, 7));
    EXPECT_DOUBLE_EQ(12.5, driver.GetChannelAlarmValue(0, 7));
    EXPECT_EQ("I11", driver.GetChannelAlarmRelay(0, 7));
    EXPECT_EQ(0x00FF00u, driver.GetChannelAlarmColor(0, 7));
    EXPECT_EQ(0, driver.GetChannelAlarmType(0, 8));
    EXPECT_EQ(0, driver.GetChannelAlarmType(200, 0));
}

TEST(DXSeriesRecords, CopiesTakeTheDXMembersOnlyFromADXRecord)
{
    CDXSeriesRangeInfo from;
    from.Mode = "DI";
    from.Filter = 1;
    from.Burnout = 2;
    from.ChatFilter = 3;
    from.AlarmDelay = 4;
    CDXSeriesRangeInfo to;
    to.CopyFrom(static_cast<const CRangeInfo&>(from));
    EXPECT_EQ("DI", to.Mode);
    EXPECT_EQ(1, to.Filter);
    EXPECT_EQ(2, to.Burnout);
    EXPECT_EQ(3, to.ChatFilter);
    EXPECT_EQ(4, to.AlarmDelay);
    CRangeInfo base;
    base.Mode = "TC";
    to.CopyFrom(base);
    EXPECT_EQ("TC", to.Mode);
    EXPECT_EQ(4, to.AlarmDelay);
    CDXSeries driver;
    CRangeInfo* made = driver.CreateRangeInfo();
    ASSERT_NE(nullptr, dynamic_cast<CDXSeriesRangeInfo*>(made));
    driver.DeleteRangeInfo(made);
    driver.DeleteRangeInfo(nullptr);
}

} // namespace
