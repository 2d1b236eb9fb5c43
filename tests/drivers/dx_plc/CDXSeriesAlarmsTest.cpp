#include "DxRecorderFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zmotest::DxRecorderTest;
using zmotest::Lines;

TEST_F(DxRecorderTest, ChangedAlarmsGoToTheRecorderAsSaCommands)
{
    driver.SetTargetLogger(1);
    driver.SetChannelAlarm(2, 1, 5, 0.0125, 0.0);
    driver.SetChannelAlarmRelay(2, 1, "I01");
    driver.SetChannelAlarm(0, 0, 1, 1.5, 0.0);
    driver.SetChannelAlarm(0, 2, 12, 1.0, 0.0);
    OpenRecorder();
    driver.SendAlarmSettings();
    // Level 3 of channel 1 has kind 12, which the recorder does not know: it goes as no alarm.
    EXPECT_EQ((Lines { "SA 1,1,ON,H,15000,OFF;SA 1,2,OFF;SA 1,3,OFF;SA 1,4,OFF",
                  "SA 3,1,OFF;SA 3,2,ON,R,125,ON,I01;SA 3,3,OFF;SA 3,4,OFF", "UD0" }),
        Received());
    Mark();
    driver.SendAlarmSettings();
    EXPECT_EQ((Lines { "UD0" }), Received()) << "the flags were cleared";
}

TEST_F(DxRecorderTest, SkippedAndUnmappedChannelsSendOffOrNothing)
{
    driver.SetCalcChannelMax(2);
    driver.Context().RangeInfo[1].Mode = "SKIP";
    driver.SetChannelAlarm(1, 0, 1, 1.0, 0.0);
    driver.SetChannelAlarm(2, 0, 2, 1.0, 0.0);
    driver.SetChannelAlarm(3, 0, 2, 5.0, 0.0);
    OpenRecorder();
    driver.Context().CalcChannelNo[1] = 30;
    driver.Context().RangeInfo[3].RangeFlp = 0;
    driver.SetChannelAlarm(3, 0, 2, 5.0, 0.0);
    driver.SendAlarmSettings();
    EXPECT_EQ((Lines { "SA 2,1,OFF;SA 2,2,OFF;SA 2,3,OFF;SA 2,4,OFF",
                  "SA 31,1,ON,L,5,OFF;SA 31,2,OFF;SA 31,3,OFF;SA 31,4,OFF", "UD0" }),
        Received())
        << "math record 0 has no channel on the recorder";
}

TEST_F(DxRecorderTest, AnUnconnectedRecorderKeepsItsAlarmChanges)
{
    driver.SetChannelAlarm(0, 0, 1, 1.0, 0.0);
    driver.SendAlarmSettings();
    EXPECT_EQ(1, driver.Context().AlarmChanged[0]);
    driver.SetEnabled(false);
    driver.SendAlarmSettings();
    EXPECT_EQ(1, driver.Context().AlarmChanged[0]);
    EXPECT_EQ(0, simulator.Connections());
    driver.SetEnabled(true);
    testing::internal::CaptureStdout();
    driver.SendChangedAlarms();
    EXPECT_EQ("SA 1,1,H,10000,OFF;SA 1,2,OFF;SA 1,3,OFF;SA 1,4,OFF\r\n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(0, driver.Context().AlarmChanged[0]);
}

TEST(DxAlarmLists, ListsAndBoundsThePagesOffer)
{
    CDXSeries driver;
    std::vector<std::string> modes;
    driver.SetTargetLogger(8);
    driver.GetModeList(0, modes);
    EXPECT_EQ((std::vector<std::string> { "VOLT", "TC", "RTD", "DI", "SKIP" }), modes);
    driver.SetTargetLogger(9);
    driver.GetModeList(0, modes);
    EXPECT_EQ((std::vector<std::string> { "VOLT", "TC", "RTD", "DI", "1-5V", "SKIP" }), modes);
    const char* const names[] = { "OFF", "High", "Low", "dH", "dL", "rH", "rL", "tH", "tL" };
    for (int kind = 0; kind < 9; ++kind)
        EXPECT_EQ(names[kind], driver.GetAlarmKindText(kind));
    EXPECT_EQ("", driver.GetAlarmKindText(9));
    EXPECT_EQ("", driver.GetAlarmKindText(-1));
    CDXSeriesRangeInfo record;
    std::vector<int> types;
    driver.GetValueTypes(types, &record);
    EXPECT_EQ((std::vector<int> { 0, 1, 2, 5, 6, 7, 8 }), types);
    record.DeltaFlag = 1;
    driver.GetValueTypes(types, &record);
    EXPECT_EQ((std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 }), types);
    driver.GetValueTypes(types, nullptr);
    EXPECT_EQ(7u, types.size());

    record.Mode = "TC";
    record.Range = "TYPE K";
    record.RangeFlp = 1;
    EXPECT_DOUBLE_EQ(-200.0, driver.GetDisplayMin(1, record));
    EXPECT_DOUBLE_EQ(1370.0, driver.GetDisplayMax(8, record));
    EXPECT_DOUBLE_EQ(0.1, driver.GetDisplayMin(5, record));
    EXPECT_DOUBLE_EQ(1570.0, driver.GetDisplayMax(6, record));
    record.Scale = 1;
    record.ScalePoint = 2;
    record.ScaleMin = 1000;
    record.ScaleMax = -500;
    EXPECT_DOUBLE_EQ(10.0, driver.GetDisplayMin(2, record));
    EXPECT_DOUBLE_EQ(-200.0, driver.GetDisplayMin(3, record)) << "a difference alarm keeps the range";
    EXPECT_DOUBLE_EQ(0.01, driver.GetDisplayMin(6, record));
    EXPECT_DOUBLE_EQ(15.0, driver.GetDisplayMax(5, record));

    for (const auto& [given, stored] : { std::pair { 0, 1 }, { 40, 32 }, { 7, 7 } }) {
        driver.SetAlarmRHInterval(given);
        driver.SetAlarmRLInterval(given);
        EXPECT_EQ(stored, driver.GetAlarmRHInterval());
        EXPECT_EQ(stored, driver.GetAlarmRLInterval());
    }
    driver.SetAlarmHold(3);
    EXPECT_EQ(3, driver.GetAlarmHold());
    driver.SetModuleIntervals(500);
    EXPECT_EQ(500, driver.GetMinimumInterval());
    EXPECT_EQ(500, driver.Context().DXInterval);
}

} // namespace
