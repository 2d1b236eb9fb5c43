#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CDeviceTypeTable.h"
#include "acquisition/engine/DeviceFactories.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"

#include <gtest/gtest.h>

namespace {

class Mw100Condition : public testing::Test {
protected:
    void SetUp() override
    {
        table.Register(10, "MW100", CreateMw100Driver);
        previous = SetDeviceTypeTable(&table);
    }
    void TearDown() override { SetDeviceTypeTable(previous); }

    CDeviceTypeTable table;
    CDeviceTypeTable* previous = nullptr;
};

TEST_F(Mw100Condition, DeviceListFillsTheChannelsFromTheModules)
{
    CV4Logger* made = CreateDeviceDriver(10);
    auto* driver = dynamic_cast<CMw100*>(made);
    ASSERT_NE(nullptr, driver);
    CAllLogger list;
    list.AddLogger(made);
    driver->SetModuleType(0, Mw100Models::kUniversalH04);
    driver->SetModuleType(1, Mw100Models::kDigital);
    CRangeInfo& tc = *driver->GetRangeInfo(1);
    tc.Mode = "TC";
    tc.Range = "TYPE K";
    tc.RangeFlp = 1;
    tc.RangeMax = 13700;
    tc.Unit = "℃";

    CConditionInfoAll set;
    list.FillConditionChannels(set, false);
    ASSERT_EQ(14, set.GetChannelCount(CConditionInfoAll::kMeasuredChannels));
    const CDispChannelInfo& volt = *set.GetChannel(0);
    EXPECT_EQ(0, volt.DataType);
    EXPECT_EQ(4, volt.GetFloatingPoint());
    EXPECT_DOUBLE_EQ(2.0, volt.LoggerMax);
    EXPECT_DOUBLE_EQ(-2.0, volt.LoggerMin);
    const CDispChannelInfo& thermo = *set.GetChannel(1);
    EXPECT_EQ("℃", thermo.DispUnit);
    EXPECT_EQ(1, thermo.GetFloatingPoint());
    EXPECT_DOUBLE_EQ(1370.0, thermo.LoggerMax);
    const CDispChannelInfo& digital = *set.GetChannel(4);
    EXPECT_EQ(6, digital.DataType);
    EXPECT_EQ(0, digital.GetFloatingPoint());
}

} // namespace
