#include "acquisition/engine/CAllLogger.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100TestHost.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"

#include <gtest/gtest.h>

namespace zmotest {
namespace {

// Three MW100 units of a condition, each with a DO module in slot 0.
class Mw100DeviceList : public testing::Test {
protected:
    void SetUp() override
    {
        for (int unit = 0; unit < 3; ++unit) {
            auto* driver = new CMw100;
            driver->SetModuleType(0, Mw100Models::kDoModule);
            driver->SetModuleType(1, Mw100Models::kUniversalH04);
            devices.AddLogger(driver);
        }
        condition.EnsureCondition();
        condition.SetChannelCounts(2, 0);
    }
    CMw100& Unit(int index) { return *dynamic_cast<CMw100*>(devices.GetLogger(index)); }

    Mw100TestHost host;
    CAllLogger devices;
    CConditionInfoAll condition;
};

TEST_F(Mw100DeviceList, TheRelayCheckMarksTheOutputsAlarmsNameAndEmptiesUnknownRelays)
{
    CDispChannelInfo& channel = *condition.GetChannel(0);
    channel.LoggerNo = 0;
    channel.AlarmRelayNo[0] = "0105";
    channel.AlarmRelayNo[1] = "0299";
    devices.CheckRelayAssignments(condition);
    for (int unit = 0; unit < 3; ++unit) {
        for (int number = 1; number <= 10; ++number) {
            const int expected = unit == 1 && number == 5 ? 1 : 0;
            EXPECT_EQ(expected, Unit(unit).GetDoInfo(number).DoComUseAlarm) << unit << " " << number;
        }
    }
    EXPECT_EQ("0105", channel.AlarmRelayNo[0]);
    EXPECT_EQ("", channel.AlarmRelayNo[1]) << "a relay no unit has";
}

TEST_F(Mw100DeviceList, OnlyAFirstUnitInClientModeServesTheOthers)
{
    EXPECT_EQ(nullptr, devices.GetServingMw100());
    Unit(1).Context().ModbusSettings.ModbusClientMode = 1;
    EXPECT_EQ(nullptr, devices.GetServingMw100()) << "only the first unit reads the others";
    Unit(0).Context().ModbusSettings.ModbusClientMode = 1;
    ASSERT_EQ(static_cast<CMw100Services*>(&Unit(0)), devices.GetServingMw100());

    auto& source = *static_cast<CMw100RangeInfo*>(Unit(2).GetRangeInfo(1));
    source.AlarmType[0] = 2;
    source.RjcValue = 1234;
    devices.CopyIntoServingMw100(2, 30);
    const auto& copied = *static_cast<CMw100RangeInfo*>(Unit(0).GetRangeInfo(31));
    EXPECT_EQ(2, copied.AlarmType[0]);
    EXPECT_EQ(1234, copied.RjcValue) << "copied whole";
    devices.CopyIntoServingMw100(0, 40);
    EXPECT_EQ(0, Unit(0).GetRangeInfo(41)->AlarmType[0]) << "the serving unit copies nothing into itself";
}

} // namespace
} // namespace zmotest
