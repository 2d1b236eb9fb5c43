#include "objects/meters/CBarObject.h"

#include "BarTestApp.h"
#include "model/CDispChannelInfo.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using metertest::BarTestApp;

namespace {

constexpr BYTE kOff = CBarObject::kMarkOff;

class BarLayout : public ::testing::Test {
protected:
    BarLayout()
        : app(10)
        , image(400, 300)
        , dc(image)
    {
        bar.ChannelNameType = 3;
        bar.ScaleNoneDisp = 1;
    }

    void Prepare(const RECT& place) { bar.Prepare(&place, &dc); }

    BarTestApp app;
    win::Image image;
    win::CDC dc;
    CBarObject bar;
};

} // namespace

TEST_F(BarLayout, SlotsNoWiderThanTwiceTheGapRunFromOnePixelAfterTheirStartToTheirEnd)
{
    bar.Channel = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    bar.BarSpan = 10;
    const struct {
        LONG width;
        bool gapFree;
    } cases[] = { { 200, true }, { 150, true }, { 210, false } };
    for (const auto& c : cases) {
        const RECT place { 20, 10, 20 + c.width, 110 };
        Prepare(place);
        const double slot = c.width / 10.0;
        ASSERT_EQ(10u, bar.GetBarRects().size());
        for (int i = 0; i < 10; ++i) {
            const RECT& r = bar.GetBarRects()[i];
            const int start = 20 + static_cast<int>(i * slot);
            const int end = 20 + static_cast<int>((i + 1) * slot);
            EXPECT_EQ(c.gapFree ? start + 1 : start + 10, r.left) << c.width << " bar " << i;
            EXPECT_EQ(c.gapFree ? end : end - 10, r.right) << c.width << " bar " << i;
            EXPECT_EQ(110, r.top);
            EXPECT_EQ(110, r.bottom);
        }
        EXPECT_EQ(bar.GetBarRects().back().right + 1, bar.GetBarArea().right);
    }
}

TEST_F(BarLayout, HorizontalBarsLieInSlotsDownTheAreaWhichEndsTwoPixelsBelowTheLast)
{
    bar.Horizon = 1;
    bar.Channel = { 1, 2 };
    Prepare(RECT { 10, 10, 210, 170 });
    ASSERT_EQ(2u, bar.GetBarRects().size());
    const RECT& first = bar.GetBarRects()[0];
    const RECT& second = bar.GetBarRects()[1];
    EXPECT_EQ(10, first.left);
    EXPECT_EQ(10, first.right);
    EXPECT_EQ(14, first.top);
    EXPECT_EQ(86, first.bottom);
    EXPECT_EQ(94, second.top);
    EXPECT_EQ(166, second.bottom);
    EXPECT_EQ(168, bar.GetBarArea().bottom);
    EXPECT_DOUBLE_EQ(0.5, bar.GetUnitsPerPixel());
}

TEST_F(BarLayout, ReferenceBarsTakeTheSecondHalfOfEachSlot)
{
    bar.Channel = { 1, 2 };
    bar.BasicDataDisp = 1;
    Prepare(RECT { 10, 10, 210, 170 });
    ASSERT_EQ(2u, bar.GetReferenceRects().size());
    EXPECT_EQ(14, bar.GetBarRects()[0].left);
    EXPECT_EQ(60, bar.GetBarRects()[0].right);
    EXPECT_EQ(60, bar.GetReferenceRects()[0].left);
    EXPECT_EQ(106, bar.GetReferenceRects()[0].right);
    EXPECT_EQ(207, bar.GetBarArea().right) << "one right of the last reference bar";
}

TEST_F(BarLayout, NumberLabelsThatDoNotFitSideBySideAreStackedInABandOfTwoOrTwoAndAHalfFontHeights)
{
    bar.ChannelNameType = 0;
    bar.Channel = { 1, 2, 3 };
    const struct {
        const char* what;
        int firstSequence;
        LONG width;
        bool stacked;
        LONG band;
    } cases[] = {
        { "three characters side by side", 0, 300, false, 0 },
        { "three characters stacked", 0, 90, true, 32 },
        { "four characters stacked", 1233, 100, true, 40 },
    };
    for (const auto& c : cases) {
        app.condition.GetChannel(0)->SequenceChannelNo = c.firstSequence;
        Prepare(RECT { 0, 0, c.width, 200 });
        EXPECT_EQ(c.stacked, bar.HasStackedLabels()) << c.what;
        // Below the bars two font heights for the labels, and the band of the stacked characters.
        EXPECT_EQ(200 - 32 - c.band, bar.GetBarArea().bottom) << c.what;
    }
}

TEST_F(BarLayout, WithoutTheScaleNoRoomIsTakenForIt)
{
    bar.Channel = { 1, 2 };
    for (const int horizontal : { 0, 1 }) {
        bar.Horizon = horizontal;
        bar.ScaleNoneDisp = 0;
        Prepare(RECT { 10, 10, 210, 170 });
        EXPECT_EQ(CBarObject::kScaleShown, bar.GetScaleState()) << horizontal;
        if (horizontal) {
            // 1.5 font heights below the bars, and half the top label at the right end.
            EXPECT_EQ(10 + 136 - 4, bar.GetBarRects().back().bottom);
            EXPECT_GT(210, bar.GetBarArea().right);
        } else {
            EXPECT_LT(10, bar.GetBarArea().left) << "the scale's labels left of the bars";
        }

        bar.ScaleNoneDisp = 1;
        Prepare(RECT { 10, 10, 210, 170 });
        EXPECT_EQ(CBarObject::kScaleHidden, bar.GetScaleState()) << horizontal;
        EXPECT_EQ(10, bar.GetBarArea().left) << horizontal;
        EXPECT_EQ(horizontal ? 168 : 170, bar.GetBarArea().bottom) << horizontal;
    }
}

TEST_F(BarLayout, AScaleTooWideForTheAreaIsDrawnInsideOrNotAtAll)
{
    bar.Channel = { 1 };
    bar.ScaleNoneDisp = 0;
    bar.Max = 123456;
    const struct {
        LONG width;
        int state;
    } cases[] = { { 400, CBarObject::kScaleShown }, { 80, CBarObject::kScaleInside }, { 40, CBarObject::kScaleHidden } };
    for (const auto& c : cases) {
        Prepare(RECT { 0, 0, c.width, 200 });
        EXPECT_EQ(c.state, bar.GetScaleState()) << c.width;
    }
}

TEST_F(BarLayout, AlarmMarksAreOrderedByKindThenOutwards)
{
    bar.Channel = { 1 };
    bar.AlarmEnable = 1;
    CDispChannelInfo& channel = *app.condition.GetChannel(0);
    channel.AlarmKind = { 2, 1, 0, 1 };
    channel.AlarmValue = { 20, 90, 50, 80 };
    channel.AlarmColor = { RGB(0, 0, 1), RGB(0, 0, 2), RGB(0, 0, 3), RGB(0, 0, 4) };
    for (const int horizontal : { 0, 1 }) {
        bar.Horizon = horizontal;
        Prepare(RECT { 10, 10, 210, 170 });
        const double perPixel = bar.GetUnitsPerPixel();
        const auto pixel = [&](double value) {
            const int offset = static_cast<int>(value / perPixel + 0.5);
            return horizontal ? bar.GetBarArea().left + offset + 1 : bar.GetBarArea().bottom - offset - 1;
        };
        const CBarObject::AlarmMarks& marks = bar.GetAlarmMarks(0);
        const struct {
            BYTE kind;
            double value;
            COLORREF colour;
        } expected[] = { { 1, 80, RGB(0, 0, 4) }, { 1, 90, RGB(0, 0, 2) }, { 2, 20, RGB(0, 0, 1) },
            { kOff, 50, RGB(0, 0, 3) } };
        for (int i = 0; i < CBarObject::kMarksPerBar; ++i) {
            EXPECT_EQ(expected[i].kind, marks[i].Kind) << horizontal << " mark " << i;
            EXPECT_EQ(pixel(expected[i].value), marks[i].Position) << horizontal << " mark " << i;
            EXPECT_EQ(expected[i].colour, marks[i].Color) << horizontal << " mark " << i;
        }
    }
}

TEST_F(BarLayout, EqualLimitsAndAFontOfNoHeightDivideNothing)
{
    bar.Channel = { 1 };
    bar.AlarmEnable = 1;
    app.SetUpperAlarm(0, 50, RGB(255, 0, 0));
    bar.Max = 50;
    bar.Min = 50;
    Prepare(RECT { 10, 10, 210, 170 });
    EXPECT_EQ(0.0, bar.GetUnitsPerPixel());
    EXPECT_EQ(0, bar.GetAlarmMarks(0)[0].Kind) << "no mark is placed on an empty range";

    bar.Max = 100;
    bar.Min = 0;
    bar.SclLogFont.lfHeight = 0;
    bar.ChnLogFont.lfHeight = 0;
    bar.ScaleNoneDisp = 0;
    for (const int horizontal : { 0, 1 }) {
        bar.Horizon = horizontal;
        Prepare(RECT { 10, 10, 210, 170 });
        EXPECT_TRUE(std::isfinite(bar.GetUnitsPerPixel())) << horizontal;
        EXPECT_GT(bar.GetUnitsPerPixel(), 0.0) << horizontal;
    }
}
