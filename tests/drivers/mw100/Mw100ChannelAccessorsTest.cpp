#include "acquisition/engine/CRangeInfo.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100TestHost.h"

#include <gtest/gtest.h>

#include <memory>

namespace zmotest {
namespace {

// A universal module of ten channels in slot 0.
class Mw100Channels : public testing::Test {
protected:
    void SetUp() override { driver.SetModuleType(0, Mw100Models::kUniversalM10); }
    CMw100RangeInfo& Record(int channel) { return *static_cast<CMw100RangeInfo*>(driver.GetRangeInfo(channel)); }

    Mw100TestHost host;
    CMw100 driver;
};

TEST_F(Mw100Channels, ComputationChannelsReadAsMathAndTheLevelsReachTheRecord)
{
    const int math = driver.GetChannelMax();
    ASSERT_EQ(10, math);
    EXPECT_EQ("MATH", driver.GetChannelMode(math));
    EXPECT_EQ("----", driver.GetChannelRange(math));
    EXPECT_EQ("VOLT", driver.GetChannelMode(0));

    Record(3).RangeFlp = 2;
    driver.SetChannelAlarmType(3, 1, 2);
    driver.SetChannelAlarmValue(3, 1, 1.25);
    driver.SetChannelAlarmHysteresis(3, 1, 0.5);
    driver.SetChannelAlarmRelay(3, 1, "0005");
    driver.SetChannelAlarmColor(3, 1, 0x123456);
    EXPECT_EQ(2, Record(3).AlarmType[1]);
    EXPECT_EQ(125, driver.GetChannelAlarmValueRaw(3, 1)) << "at the range's two decimals";
    EXPECT_EQ(50, driver.GetChannelAlarmHystRaw(3, 1));
    driver.SetChannelAlarmValueRaw(3, 1, 7);
    driver.SetChannelAlarmHystRaw(3, 1, 3);
    EXPECT_DOUBLE_EQ(0.07, driver.GetChannelAlarmValue(3, 1));
    EXPECT_DOUBLE_EQ(0.03, driver.GetChannelAlarmHysteresis(3, 1));
    EXPECT_EQ("0005", driver.GetChannelAlarmRelay(3, 1));
    EXPECT_EQ(COLORREF(0x123456), driver.GetChannelAlarmColor(3, 1));
    EXPECT_EQ(0, driver.GetChannelAlarmType(3, CRangeInfo::kAlarmLevels)) << "no such level";
}

TEST_F(Mw100Channels, RecordsAreCopiedWholeOrAsSettingsKeepingTheirPlace)
{
    CMw100RangeInfo source;
    source.LoggerType = 10;
    source.LoggerChannel = 44;
    source.ModuleType = Mw100Models::kPulse;
    source.Mode = "TC";
    source.RjcValue = 321;
    driver.SetRangeInfo(2, source);
    EXPECT_EQ(44, Record(2).LoggerChannel) << "a whole copy";
    EXPECT_EQ(321, Record(2).RjcValue);

    const int loggerChannel = Record(5).LoggerChannel;
    const int module = Record(5).ModuleType;
    driver.AssignRangeInfo(5, source);
    EXPECT_EQ("TC", Record(5).Mode);
    EXPECT_EQ(321, Record(5).RjcValue);
    EXPECT_EQ(loggerChannel, Record(5).LoggerChannel);
    EXPECT_EQ(module, Record(5).ModuleType);

    CRangeInfo other;
    other.LoggerType = 18;
    other.Mode = "RTD";
    other.LoggerChannel = 9;
    Record(6).RjcValue = 77;
    driver.AssignRangeInfo(6, other);
    EXPECT_EQ("RTD", Record(6).Mode);
    EXPECT_EQ(77, Record(6).RjcValue) << "another family's record leaves the MW100 fields";
    EXPECT_EQ(loggerChannel + 1, Record(6).LoggerChannel);

    std::unique_ptr<CRangeInfo> made(driver.CreateRangeInfo());
    EXPECT_NE(nullptr, dynamic_cast<CMw100RangeInfo*>(made.get()));
    driver.DeleteRangeInfo(made.release());
}

TEST_F(Mw100Channels, InsertionAndRemovalMoveTheInputChannelsOnly)
{
    Record(3).Title = "three";
    Record(59).Title = "last";
    Record(60).Title = "math";
    driver.InsertChannel(3);
    EXPECT_EQ("three", Record(3).Title);
    EXPECT_EQ("three", Record(4).Title);
    EXPECT_EQ("", Record(59).Title) << "the last input record is dropped";
    EXPECT_EQ("math", Record(60).Title) << "computation channels do not move";
    Record(3).Title = "new";
    driver.RemoveChannel(3);
    EXPECT_EQ("three", Record(3).Title);
    EXPECT_EQ("math", Record(60).Title);

    Record(59).Title = "kept";
    driver.InsertChannel(59);
    EXPECT_EQ("kept", Record(59).Title) << "nothing moves at the last input channel";
    EXPECT_EQ(10, driver.GetChannelMax()) << "rebuilt";
}

TEST_F(Mw100Channels, AlarmBoundsByKind)
{
    CMw100RangeInfo r;
    r.Mode = "VOLT";
    r.Range = "2V";
    r.RangeFlp = 3;
    r.RangeMin = -1000;
    r.RangeMax = 1000;
    EXPECT_DOUBLE_EQ(0.001, driver.GetDisplayMin(5, r)) << "one step at the range's decimals";
    EXPECT_DOUBLE_EQ(4.0, driver.GetDisplayMax(5, r)) << "the table's span";
    EXPECT_DOUBLE_EQ(-2.0, driver.GetDisplayMin(1, r)) << "the table's limit, not the record's";
    EXPECT_DOUBLE_EQ(2.0, driver.GetDisplayMax(3, r));

    r.Scale = 1;
    r.ScalePoint = 1;
    r.SetScaleMin(0.0);
    r.SetScaleMax(100.0);
    EXPECT_DOUBLE_EQ(100.0, driver.GetDisplayMax(1, r));
    EXPECT_DOUBLE_EQ(0.1, driver.GetDisplayMin(6, r));
    EXPECT_DOUBLE_EQ(100.0, driver.GetDisplayMax(6, r));
    EXPECT_DOUBLE_EQ(-2.0, driver.GetDisplayMin(4, r)) << "difference alarms stay on the range";

    CMw100RangeInfo math;
    math.Mode = "MATH";
    math.Range = "----";
    math.RangeFlp = 1;
    math.SetRangeMin(-5.0);
    math.SetRangeMax(50.0);
    EXPECT_DOUBLE_EQ(-5.0, driver.GetDisplayMin(2, math)) << "a computation channel's own span";
    EXPECT_DOUBLE_EQ(50.0, driver.GetDisplayMax(8, math));
}

} // namespace
} // namespace zmotest
