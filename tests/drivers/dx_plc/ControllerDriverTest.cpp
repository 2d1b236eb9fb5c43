#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "drivers/dx_plc/MelsecContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace zmotest {
namespace {

constexpr int kRecords = 2400;

void SetChannels(CMelsecPLC& driver, int count)
{
    driver.SetChannelMax(count);
}

void SetChannels(CCPMPPlc& driver, int count)
{
    driver.Context().GetWordNum = count;
    driver.Context().GetWordNum2 = 0;
    driver.RecountChannels();
}

// What both controller drivers answer from their channel records alike.
template <class Driver> class ControllerRecords : public testing::Test {
protected:
    CRangeInfo& Channel(int index) { return driver.Context().Records[static_cast<std::size_t>(index)]; }

    Driver driver;
};

using Drivers = testing::Types<CMelsecPLC, CCPMPPlc>;
TYPED_TEST_SUITE(ControllerRecords, Drivers);

TYPED_TEST(ControllerRecords, AChannelReadsItsRecordAndAChannelOutsideReadsNothing)
{
    CRangeInfo& r = this->Channel(3);
    r.LoggerChannel = 4;
    r.ScalePoint = 1;
    r.Scale = 1;
    r.SetRangeMax(1200);
    r.SetRangeMin(-300);
    r.SetScaleMax(12.5);
    r.SetScaleMin(-2.5);
    r.Unit = "kPa";
    TypeParam& d = this->driver;
    EXPECT_DOUBLE_EQ(1200, d.GetChannelRangeMax(3));
    EXPECT_DOUBLE_EQ(-300, d.GetChannelRangeMin(3));
    EXPECT_DOUBLE_EQ(12.5, d.GetChannelScaleMax(3));
    EXPECT_DOUBLE_EQ(-2.5, d.GetChannelScaleMin(3));
    EXPECT_TRUE(d.IsChannelScaled(3));
    EXPECT_EQ("kPa", d.GetChannelUnit(3));
    EXPECT_EQ(4, d.GetChannelNumber(3));
    EXPECT_EQ(&r, d.GetRangeInfo(3));

    r.ScalePoint = -1;
    EXPECT_EQ(0, d.GetChannelRangeDecimals(3)) << "the range is shown at the scale's decimals";
    EXPECT_EQ(0, d.GetChannelScaleDecimals(3));
    EXPECT_EQ(-1, d.GetChannelDisplayDecimals(3)) << "the display takes the decimals as they stand";
    EXPECT_EQ(-1, d.GetChannelScaleDisplayDecimals(3));

    for (int outside : { -1, kRecords }) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(nullptr, d.GetRangeInfo(outside));
        EXPECT_EQ(0, d.GetChannelRangeMax(outside));
        EXPECT_FALSE(d.IsChannelScaled(outside));
        EXPECT_EQ("", d.GetChannelUnit(outside));
        EXPECT_EQ(0, d.GetChannelNumber(outside));
        d.SetChannelAlarm(outside, 0, 1, 5.0, 0.0);
        CRangeInfo record;
        d.SetRangeInfo(outside, record);
        d.AssignRangeInfo(outside, record);
    }
}

TYPED_TEST(ControllerRecords, AssigningKeepsTheChannelsPlaceWhereSettingCopiesAll)
{
    std::unique_ptr<CRangeInfo> given(this->driver.CreateRangeInfo());
    given->LoggerChannel = 99;
    given->ModuleType = 7;
    given->Unit = "mm";
    given->AlarmType[1] = 2;
    this->Channel(2).LoggerChannel = 3;
    this->Channel(2).ModuleType = 0;

    this->driver.AssignRangeInfo(2, *given);
    EXPECT_EQ(3, this->Channel(2).LoggerChannel);
    EXPECT_EQ(0, this->Channel(2).ModuleType);
    EXPECT_EQ("mm", this->Channel(2).Unit);
    EXPECT_EQ(2, this->Channel(2).AlarmType[1]);

    this->driver.SetRangeInfo(2, *given);
    EXPECT_EQ(99, this->Channel(2).LoggerChannel);
    EXPECT_EQ(7, this->Channel(2).ModuleType);
}

TYPED_TEST(ControllerRecords, AlarmsDecimalsAndPortGoThroughTheRecords)
{
    TypeParam& d = this->driver;
    this->Channel(1).ScalePoint = 2;
    d.SetChannelAlarm(1, 1, 2, 12.5, 0.5);
    EXPECT_EQ(2, d.GetChannelAlarmType(1, 1));
    EXPECT_EQ(1250, d.GetChannelAlarmValueRaw(1, 1));
    EXPECT_DOUBLE_EQ(0.5, d.GetChannelAlarmHysteresis(1, 1));
    d.SetChannelAlarm(1, CRangeInfo::kAlarmLevels, 1, 1.0, 0.0);
    EXPECT_EQ(0, d.GetChannelAlarmType(1, CRangeInfo::kAlarmLevels)) << "a level outside the records";
    EXPECT_EQ(2, d.GetAlarmLevelCount());

    SetChannels(d, 3);
    this->Channel(0).ScalePoint = 3;
    this->Channel(2).ScalePoint = -1;
    std::vector<int> decimals(kRecords, 9);
    EXPECT_EQ(3, d.CheckChannels(decimals.data()));
    EXPECT_EQ((std::vector<int> { 3, 2, 0, 9 }), std::vector<int>(decimals.begin(), decimals.begin() + 4));

    d.SetPort(5001);
    EXPECT_EQ(5001, d.GetPort());
}

TEST(ControllerAlarmSetters, TheMelsecDriverTakesAlarmsThroughItsRecordsAloneTheMpDriverPerLevelToo)
{
    CMelsecPLC melsec;
    CCPMPPlc mp;
    for (CV4Logger* driver : std::vector<CV4Logger*> { &melsec, &mp }) {
        driver->GetRangeInfo(0)->AlarmRelayNo[0] = "0101";
        driver->SetChannelAlarmRelay(0, 0, "");
        driver->SetChannelAlarmType(0, 0, 1);
    }
    EXPECT_EQ("0101", melsec.GetChannelAlarmRelay(0, 0));
    EXPECT_EQ(0, melsec.GetChannelAlarmType(0, 0));
    EXPECT_EQ("", mp.GetChannelAlarmRelay(0, 0));
    EXPECT_EQ(1, mp.GetChannelAlarmType(0, 0));
}

TEST(ControllerAssign, TheMelsecDriverKeepsTheChannelsDeviceName)
{
    CMelsecPLC driver;
    driver.Context().Records[4].DeviceName = "D000104";
    CMelsecRangeInfo given;
    given.DeviceName = "M000000";
    given.InputDataType = CMelsecRangeInfo::kUInt32;
    driver.AssignRangeInfo(4, given);
    EXPECT_EQ("D000104", driver.Context().Records[4].DeviceName);
    EXPECT_EQ(CMelsecRangeInfo::kUInt32, driver.GetInputDataType(4));
}

} // namespace
} // namespace zmotest
