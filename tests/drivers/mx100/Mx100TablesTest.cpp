#include "Mx100UnitFixture.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/mx100/Mx100Models.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using namespace mx100test;

std::size_t RowCount(const RangeDefinitionTable& table)
{
    std::size_t rows = 0;
    for (const auto& mode : table)
        rows += mode.second.size();
    return rows;
}

TEST(Mx100Driver, ANewDriverHasNoChannelsAndTheUsualIntervals)
{
    const std::unique_ptr<CV4Logger> made(CreateMx100Driver());
    auto* driver = dynamic_cast<CMx100*>(made.get());
    ASSERT_NE(nullptr, driver);
    EXPECT_EQ(DeviceKind::Mx100, driver->GetLoggerType());
    EXPECT_EQ("MX100", driver->GetModelName());
    EXPECT_EQ(0, driver->GetChannelMax());
    EXPECT_TRUE(driver->IsFifoMode());
    EXPECT_EQ((std::array<int, 3> { 1000, 2000, 5000 }), driver->Context().SelInterval);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(1000, driver->GetModuleIntervalOf(slot));
        EXPECT_EQ(0, driver->GetModuleType(slot));
    }
    EXPECT_EQ(0x40, driver->Context().DoInfo[59].Type);
    EXPECT_EQ(0x21, driver->Context().AoPwmInfo[0].Type);
    EXPECT_EQ("VOLT", driver->Context().RangeInfo[59].Mode);
}

TEST(Mx100Driver, TheRangeTableHoldsItsRowsAndLookupsAddNone)
{
    const CMx100 driver;
    const RangeDefinitionTable& table = driver.Context().RangeTable;
    EXPECT_EQ(static_cast<std::size_t>(Mx100Models::kRangeRows), RowCount(table));
    EXPECT_EQ(14u, table.size());

    struct Case {
        const char* mode;
        const char* range;
        int code;
        int upper;
        int lower;
        int decimals;
    };
    for (const Case& c : {
             Case { "TC", "Type-K", 0x203, 13700, -2000, 1 },
             Case { "STRAIN", "200000uSTR", 0x702, 20000, -20000, -1 },
             Case { "SKIP", "", -1, 0, 0, 0 },
             Case { "VOLT", "HQ 60mV", 0x7, 60000, 0, 3 },
             Case { "RRJC(TC)", "Type-R", 0x1200, 17600, 0, 1 },
             Case { "RRJC(TC)", "KpvsAu7Fe", 0x120B, 3000, 0, 1 },
             Case { "RRJC(TC)", "PLATINEL", 0, 0, 0, 0 },
             Case { "RTD1", "CU25", 0x30F, 3000, -2000, 1 },
             Case { "RTD2", "CU25", 0x40C, 3000, -2000, 1 },
             Case { "VOLT", "5V", 0, 0, 0, 0 },
             Case { "", "", 0, 0, 0, 0 },
         }) {
        const RangeDefinition row = driver.LookUpRange(c.mode, c.range);
        EXPECT_EQ(c.code, row.Number) << c.mode << " " << c.range;
        EXPECT_EQ(c.upper, row.Upper) << c.mode << " " << c.range;
        EXPECT_EQ(c.lower, row.Lower) << c.mode << " " << c.range;
        EXPECT_EQ(c.decimals, row.Decimals) << c.mode << " " << c.range;
    }
    EXPECT_EQ(static_cast<std::size_t>(Mx100Models::kRangeRows), RowCount(table));
}

TEST(Mx100Driver, CodesAreUniqueButTheLevelCodeAndAWalkMeetsA4diFirst)
{
    const CMx100 driver;
    std::map<int, int> uses;
    std::string firstOf0x100;
    for (const auto& [mode, ranges] : driver.Context().RangeTable)
        for (const auto& [range, row] : ranges) {
            ++uses[row.Number];
            if (row.Number == 0x100 && firstOf0x100.empty())
                firstOf0x100 = mode;
        }
    EXPECT_EQ("A4DI", firstOf0x100);
    for (const auto& [code, count] : uses)
        EXPECT_EQ(code == 0x100 ? 2 : 1, count) << std::hex << code;
}

TEST(Mx100Driver, ModesAndRangeNamesAreKnownByText)
{
    CMx100 driver;
    EXPECT_TRUE(driver.IsScalableMode("RRJC(TC)"));
    EXPECT_TRUE(driver.IsScalableMode("COM"));
    EXPECT_FALSE(driver.IsScalableMode("SKIP"));
    EXPECT_FALSE(driver.IsScalableMode("volt"));
    EXPECT_TRUE(driver.IsKnownMode("CONTACT(HS)"));
    EXPECT_TRUE(driver.IsKnownMode("Type-N(AWG14)"));
    EXPECT_FALSE(driver.IsKnownMode("5V"));
}

// A channel or level outside the records is written nowhere and reads as nothing.
TEST(Mx100Driver, AlarmAccessorsOutsideTheRecordsTouchNothing)
{
    CMx100 driver;
    const std::pair<int, int> outside[] = { { -1, 0 }, { Mx100Models::kChannels, 0 }, { 0, -1 }, { 0, CRangeInfo::kAlarmLevels } };
    for (const auto& [channel, level] : outside) {
        driver.SetChannelAlarmType(channel, level, 1);
        driver.SetChannelAlarmValueRaw(channel, level, 7);
        driver.SetChannelAlarmRelay(channel, level, "01DO");
        driver.SetChannelAlarmColor(channel, level, 0x123456);
        EXPECT_EQ(0, driver.GetChannelAlarmType(channel, level)) << channel << "/" << level;
        EXPECT_EQ(0, driver.GetChannelAlarmValueRaw(channel, level)) << channel << "/" << level;
        EXPECT_EQ("", driver.GetChannelAlarmRelay(channel, level)) << channel << "/" << level;
        EXPECT_EQ(0u, driver.GetChannelAlarmColor(channel, level)) << channel << "/" << level;
    }
    EXPECT_EQ(0, driver.GetChannelAlarmType(0, 0));
    EXPECT_EQ(0, driver.GetChannelAlarmValueRaw(0, 0));
}

} // namespace
