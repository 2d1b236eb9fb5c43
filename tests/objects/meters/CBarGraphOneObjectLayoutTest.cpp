#include "objects/meters/CBarGraphOneObject.h"

#include "MeterTestApp.h"
#include "core/RectGeometry.h"
#include "model/CDispChannelInfo.h"

#include <gtest/gtest.h>

using metertest::MeterTestApp;

namespace {

constexpr COLORREF kHigh = RGB(250, 250, 0);
constexpr COLORREF kHigher = RGB(250, 0, 250);
constexpr COLORREF kLow = RGB(0, 250, 250);

::testing::AssertionResult SameRect(const RECT& expected, const RECT& actual)
{
    if (RectGeometry::SameRect(expected, actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << "," << actual.right << ","
                                         << actual.bottom << ") instead of (" << expected.left << "," << expected.top
                                         << "," << expected.right << "," << expected.bottom << ")";
}

class BarGraphOneLayout : public ::testing::Test {
protected:
    BarGraphOneLayout()
        : app({ "T1", "T2" })
    {
    }

    void Prepare(const RECT& place) { bar.Prepare(&place); }
    void SetAlarmLevels()
    {
        CDispChannelInfo& channel = *app.condition.GetChannel(0);
        channel.AlarmKind = { 1, 1, 2, 0 };
        channel.AlarmValue = { 90, 80, 20, 0 };
        channel.AlarmColor = { kHigher, kHigh, kLow, 0 };
    }

    MeterTestApp app;
    CBarGraphOneObject bar;
};

} // namespace

// Fonts of 14: texts take f for the frame line, f for the number, f + 5 for the title and f for the value when
// upright; half f, f for number and title and f for the value when lying. The upright scale's labels "0" to
// "100" take 14 x (4 / 2 + 0.5) = 35 pixels beside the bar, the lying scale two font heights below it.
TEST_F(BarGraphOneLayout, TextsValueAndScaleTakeTheirRoomInBothLayouts)
{
    const struct {
        const char* what;
        int horizontal;
        int scaleNone;
        RECT place;
        int margin;
        RECT area;
        RECT barRect;
        int scaleState;
    } cases[] = {
        { "upright", 0, 0, { 0, 0, 200, 300 }, 6, { 6, 67, 159, 294 }, { 6, 294, 159, 294 }, 0 },
        { "upright without scale", 0, 1, { 0, 0, 200, 300 }, 0, { 0, 61, 200, 300 }, { 0, 300, 200, 300 }, 1 },
        { "lying", 1, 0, { 0, 0, 300, 120 }, 6, { 6, 41, 294, 86 }, { 6, 41, 6, 86 }, 0 },
        { "lying without scale", 1, 1, { 0, 0, 300, 120 }, 0, { 0, 35, 300, 120 }, { 0, 35, 0, 120 }, 1 },
        { "lying, too low for its scale", 1, 0, { 0, 0, 300, 70 }, 6, { 6, 41, 294, 64 }, { 6, 41, 6, 64 }, 1 },
    };
    for (const auto& c : cases) {
        bar.Horizon = c.horizontal;
        bar.ScaleNoneDisp = c.scaleNone;
        Prepare(c.place);
        EXPECT_EQ(c.margin, bar.GetMargin()) << c.what;
        EXPECT_EQ(c.margin, bar.GetMarkOffset()) << c.what;
        EXPECT_TRUE(SameRect(c.area, bar.GetBarArea())) << c.what;
        EXPECT_TRUE(SameRect(c.barRect, bar.GetBarRect())) << c.what;
        EXPECT_EQ(c.scaleState, bar.GetScaleState()) << c.what;
        const double extent = c.horizontal ? RectGeometry::Width(c.area) : RectGeometry::Height(c.area);
        EXPECT_DOUBLE_EQ(100.0 / extent, bar.GetUnitsPerPixel()) << c.what;
    }
}

TEST_F(BarGraphOneLayout, TheLampSizeIsLimitedByTheRoomItHas)
{
    bar.LampOn = 1;
    const struct {
        const char* what;
        int horizontal;
        int lampSize;
        RECT place;
        int expected;
        LONG areaEdge;
    } cases[] = {
        // Lying: at most the height less two scale font heights; a lamp higher than a text line lowers the area,
        // and one so limited leaves no room below it, so that the area then starts at the top.
        { "lying", 1, 16, { 0, 0, 300, 120 }, 16, 43 },
        { "lying, too high", 1, 40, { 0, 0, 300, 60 }, 32, 0 },
        // Upright: the area's bottom rises by the lamp and two margins; a lamp of half the width or more less the
        // margins becomes the width / 2.5.
        { "upright", 0, 16, { 0, 0, 200, 300 }, 16, 266 },
        { "upright, too wide", 0, 30, { 0, 0, 60, 300 }, 19, 263 },
    };
    for (const auto& c : cases) {
        bar.Horizon = c.horizontal;
        bar.LampSize = c.lampSize;
        Prepare(c.place);
        EXPECT_EQ(c.expected, bar.GetLampSize()) << c.what;
        EXPECT_EQ(c.areaEdge, c.horizontal ? bar.GetBarArea().top : bar.GetBarArea().bottom) << c.what;
    }
}

TEST_F(BarGraphOneLayout, WithoutTextsOrValueTheLampsKeepTheSizeOfTheLastLayout)
{
    const RECT place { 0, 0, 200, 300 };
    bar.LampOn = 1;
    bar.NoDisp = 0;
    bar.NameDisp = 0;
    bar.DisableDigitalDisp = 1;
    Prepare(place);
    EXPECT_EQ(0, bar.GetLampSize()) << "a new object";
    EXPECT_EQ(294, bar.GetBarArea().bottom) << "no room below the bar";

    bar.DisableDigitalDisp = 0;
    Prepare(place);
    ASSERT_EQ(16, bar.GetLampSize());
    bar.DisableDigitalDisp = 1;
    bar.LampSize = 30;
    Prepare(place);
    EXPECT_EQ(16, bar.GetLampSize());
}

// Upright with the marks: the scale also takes the 6-pixel mark band, so the area is (6, 67, 153, 294), 227
// pixels high. Lying: (6, 41, 294, 86), 288 pixels wide.
TEST_F(BarGraphOneLayout, AlarmMarksLieAtTheirLimitsInPaintingOrder)
{
    SetAlarmLevels();
    const struct {
        int horizontal;
        RECT place;
        bar_alarms::Marks marks;
    } cases[] = {
        { 0, { 0, 0, 200, 300 },
            { { { 1, 294 - 181 - 1, kHigh }, { 1, 294 - 204 - 1, kHigher }, { 2, 294 - 45 - 1, kLow },
                { 9, 294 - 0 - 1, 0 } } } },
        { 1, { 0, 0, 300, 120 },
            { { { 1, 6 + 230 + 1, kHigh }, { 1, 6 + 259 + 1, kHigher }, { 2, 6 + 57 + 1, kLow },
                { 9, 6 + 0 + 1, 0 } } } },
    };
    for (const auto& c : cases) {
        bar.Horizon = c.horizontal;
        Prepare(c.place);
        ASSERT_TRUE(bar.HasAlarmLevels());
        if (!c.horizontal) {
            EXPECT_EQ(153, bar.GetBarArea().right);
        }
        for (int k = 0; k < bar_alarms::kCount; ++k) {
            const bar_alarms::Mark& mark = bar.GetAlarmMarks()[k];
            EXPECT_EQ(c.marks[k].Kind, mark.Kind) << c.horizontal << " mark " << k;
            EXPECT_EQ(c.marks[k].Position, mark.Position) << c.horizontal << " mark " << k;
            EXPECT_EQ(c.marks[k].Color, mark.Color) << c.horizontal << " mark " << k;
        }
    }
}

TEST_F(BarGraphOneLayout, AnEmptyRangeOrAChannelBeyondTheTableGivesNoMarks)
{
    SetAlarmLevels();
    const RECT place { 0, 0, 200, 300 };
    bar.Max = 40;
    bar.Min = 40;
    Prepare(place);
    EXPECT_TRUE(bar.HasAlarmLevels());
    EXPECT_EQ(0.0, bar.GetUnitsPerPixel());
    for (const bar_alarms::Mark& mark : bar.GetAlarmMarks())
        EXPECT_EQ(0, mark.Kind);

    bar.Max = 100;
    bar.Min = 0;
    bar.Channel = 5;
    Prepare(place);
    EXPECT_FALSE(bar.HasAlarmLevels());
    for (const bar_alarms::Mark& mark : bar.GetAlarmMarks())
        EXPECT_EQ(0, mark.Kind);
}
