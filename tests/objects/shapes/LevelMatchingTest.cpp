#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/shared/CAlarmLevelServices.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "objects/shapes/CLevelInfo.h"
#include "objects/shapes/LevelEntryFactory.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The application's level matching reads a level list as it is.
TEST(LevelMatching, FirstMatchingEntryOfTheListWins)
{
    CConditionInfoAll condition;
    condition.SetChannelCounts(2, 0);
    for (int i = 0; i < 2; ++i)
        condition.GetChannel(i)->DataType = kScanDouble;
    CGetBuffer scan(ScanChannelsOf(condition));
    CAlarmLevelServices services;
    services.SetCurrentCondition(&condition);
    services.SetDisplayScan(&scan);

    CLevelInfo levels;
    const struct {
        int channel;
        double min;
        double max;
        const char* text;
    } entries[] = { { 0, 5.0, 5.0, "five" }, { 0, 0.0, 10.0, "low" }, { 1, 0.0, 1e3, "other" } };
    for (const auto& e : entries) {
        auto entry = MakeLevelEntry();
        entry->Channel = e.channel;
        entry->Min = e.min;
        entry->Max = e.max;
        entry->Color = RGB(10, 20, 30);
        entry->Color2 = RGB(40, 50, 60);
        entry->String = e.text;
        levels.Add(std::move(entry));
    }

    const struct {
        double value0;
        double value1;
        const char* text;
    } cases[] = { { 5.0, 2.0, "five" }, { 5.5, 2.0, "low" }, { 11.0, 2.0, "other" }, { 11.0, 2e3, "" } };
    for (const auto& c : cases) {
        scan.SetChannelValue(0, c.value0);
        scan.SetChannelValue(1, c.value1);
        std::string text;
        services.GetLevelText(text, levels);
        EXPECT_EQ(c.text, text) << c.value0 << " " << c.value1;
    }

    scan.SetChannelValue(0, 5.5);
    auto result = MakeLevelEntry();
    ASSERT_TRUE(services.FindMatchingLevel(levels, *result));
    EXPECT_EQ("low", result->String);
    COLORREF colour = 0;
    COLORREF colour2 = 0;
    EXPECT_TRUE(services.GetLevelColors(levels, colour, &colour2));
    EXPECT_EQ(RGB(10, 20, 30), colour);
    EXPECT_EQ(RGB(40, 50, 60), colour2);
    EXPECT_FALSE(services.GetLevelColors(CLevelInfo(), colour)) << "an empty list never matches";
}

} // namespace
