#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CDeviceTypeTable.h"
#include "acquisition/engine/DeviceFactories.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"

#include <gtest/gtest.h>

namespace {

class SmartDacCondition : public testing::Test {
protected:
    void SetUp() override
    {
        table.Register(18, "SMARTDAC+", CreateSmartDaqDriver);
        previous = SetDeviceTypeTable(&table);
    }
    void TearDown() override { SetDeviceTypeTable(previous); }

    CDeviceTypeTable table;
    CDeviceTypeTable* previous = nullptr;
};

TEST_F(SmartDacCondition, DeviceListFillsTheChannelsFromTheDriversRecords)
{
    CV4Logger* made = CreateDeviceDriver(18);
    auto* driver = dynamic_cast<CSmartDaq*>(made);
    ASSERT_NE(nullptr, driver);
    CAllLogger list;
    list.AddLogger(made);
    driver->SetModuleType(0, 1);
    driver->SetModuleType(1, 5);
    driver->GetRangeInfo(1)->Mode = "TC";
    driver->GetRangeInfo(1)->Range = "K";
    driver->GetRangeInfo(1)->RangeFlp = 1;
    driver->GetRangeInfo(1)->Unit = "℃";
    driver->GetRangeInfo(0)->Unit = "V";

    CConditionInfoAll set;
    list.FillConditionChannels(set, false);
    ASSERT_EQ(26, set.GetChannelCount(CConditionInfoAll::kMeasuredChannels));
    const CDispChannelInfo& volt = *set.GetChannel(0);
    EXPECT_EQ(2, volt.DataType);
    EXPECT_EQ("V", volt.DispUnit);
    EXPECT_EQ(4, volt.GetFloatingPoint());
    EXPECT_DOUBLE_EQ(2.0, volt.LoggerMax);
    const CDispChannelInfo& tc = *set.GetChannel(1);
    EXPECT_EQ("℃", tc.DispUnit);
    EXPECT_EQ(1, tc.GetFloatingPoint());
    const CDispChannelInfo& digital = *set.GetChannel(10);
    EXPECT_EQ(6, digital.DataType);
    EXPECT_EQ(0, digital.GetFloatingPoint());
    EXPECT_EQ(10, digital.LoggerChannelNo);
}

} // namespace
