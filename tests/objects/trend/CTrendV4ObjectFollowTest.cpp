#include "objects/trend/CTrendV4Object.h"

#include "FakeDataStore.h"
#include "support/PrintingDc.h"
#include "TrendTestApp.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using trendtest::FakeDataStore;
using zmotest::PrintingDc;
using trendtest::TrendTestApp;

namespace {

constexpr int kObjectFollowStart = 1700000000;
constexpr int kRecords = 700;
constexpr COLORREF kMarker = RGB(255, 0, 255);
constexpr COLORREF kObjectFollowWhite = RGB(255, 255, 255);

CTrendV4ScaleInfo FollowEntry(const std::string& tag, COLORREF color)
{
    CTrendV4ScaleInfo entry;
    entry.TagNo = tag;
    entry.YScaleMin = 0;
    entry.YScaleMax = 100;
    entry.LineColor = color;
    return entry;
}

// A context that reports itself as a printer's while it draws into an image.
// A live trend over 700 records, one a second, with a window of 600 seconds.
class TrendFollowing : public ::testing::Test {
protected:
    TrendFollowing()
        : app(0, { "T1", "T2" })
        , image(900, 500)
        , dc(image)
    {
        app.store = &store;
        app.condition.StartTime = kObjectFollowStart;
        trend.SetTypeName("トレンドグラフ");
        trend.DrawRect = RECT { 0, 0, 800, 400 };
        trend.ScaleInfos = { FollowEntry("T1", RGB(255, 0, 0)), FollowEntry("T2", RGB(0, 0, 255)) };
        trend.SetClock([this] { return now; });
        for (int i = 0; i < kRecords; ++i)
            Add(i);
    }

    void Add(int offset) { store.Add(kObjectFollowStart + offset, 0, { 50, 25 }); }
    int Newest() const { return static_cast<int>(store.records.size()) - 1; }
    void Prepare(int step)
    {
        trend.Prepare(&trend.DrawRect, &dc);
        trend.ScrollStep = step;
    }
    void Paint(int type) { trend.PaintContents(&dc, -1, -1, type, 0); }
    double WindowEnd() const
    {
        double end = 0;
        trend.GetTimeAxisRange(nullptr, &end, nullptr);
        return end;
    }
    RECT Inner() const
    {
        const RECT& plot = trend.PlotRect;
        return RECT { plot.left + 3, plot.top + 3, plot.right - 3, plot.bottom - 3 };
    }
    void FillPlot(COLORREF color)
    {
        const RECT inner = Inner();
        dc.FillSolidRect(&inner, color);
    }
    // The columns of the plot where the marker colour was painted over.
    std::pair<int, int> ChangedColumns() const
    {
        const RECT inner = Inner();
        int left = INT_MAX;
        int right = INT_MIN;
        for (int y = inner.top; y < inner.bottom; ++y)
            for (int x = inner.left; x < inner.right; ++x)
                if (image.GetPixel(x, y) != kMarker) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return { left, right };
    }
    int MarkerPixels() const
    {
        const RECT inner = Inner();
        int count = 0;
        for (int y = inner.top; y < inner.bottom; ++y)
            for (int x = inner.left; x < inner.right; ++x)
                count += image.GetPixel(x, y) == kMarker ? 1 : 0;
        return count;
    }
    int X(int offset) { return trend.Renderer().TimeToX(kObjectFollowStart + offset); }

    TrendTestApp app;
    FakeDataStore store;
    win::Image image;
    win::CDC dc;
    CTrendV4Object trend;
    INT64 now = 50000;
};

} // namespace

TEST_F(TrendFollowing, WithoutAStepTheNewestRecordStaysAtTheRightEdge)
{
    Prepare(0);
    Paint(CTrendV4Object::kPaintWhole);
    EXPECT_EQ(kObjectFollowStart + 99, trend.ScrollTime);
    EXPECT_EQ(99, trend.ScrollMax);
    EXPECT_EQ(trend.ScrollMax, trend.ScrollPos) << "the bar at its right end";
    for (int i = 0; i < 3; ++i) {
        Add(kRecords + i);
        Paint(CTrendV4Object::kPaintUpdate);
        EXPECT_EQ(kObjectFollowStart + 100 + i, trend.ScrollTime) << "one save interval per record";
        EXPECT_DOUBLE_EQ(kObjectFollowStart + Newest(), WindowEnd());
        EXPECT_EQ(Newest(), trend.LastPaintedRecord);
        EXPECT_EQ(trend.ScrollMax, trend.ScrollPos);
    }
}

TEST_F(TrendFollowing, AStepJumpsAheadOnlyAtTheEdgeAndOnlyThenRepaintsThePlot)
{
    Prepare(80);
    Paint(CTrendV4Object::kPaintWhole);
    ASSERT_EQ(kObjectFollowStart + 179, trend.ScrollTime) << "the newest record 80 s left of the right edge";
    FillPlot(kMarker);
    for (int i = 0; i < 3; ++i) {
        Add(kRecords + i);
        Paint(CTrendV4Object::kPaintUpdate);
    }
    const auto [left, right] = ChangedColumns();
    EXPECT_GE(left, X(kRecords - 1) - 1) << "only the columns of the new records";
    EXPECT_LE(right, X(kRecords + 2) + 1);
    EXPECT_LE(left, right) << "the new segments were drawn";
    EXPECT_EQ(kObjectFollowStart + 179, trend.ScrollTime);

    for (int i = 3; i < 79; ++i) {
        Add(kRecords + i);
        Paint(CTrendV4Object::kPaintUpdate);
        ASSERT_EQ(kObjectFollowStart + 179, trend.ScrollTime) << i;
    }
    Add(kRecords + 79);
    Paint(CTrendV4Object::kPaintUpdate);
    EXPECT_EQ(kObjectFollowStart + 259, trend.ScrollTime);
    EXPECT_EQ(0, MarkerPixels()) << "the plot painted afresh";
}

TEST_F(TrendFollowing, PauseDrawsOnlyValuesAndEndsAfterThePauseTime)
{
    Prepare(0);
    Paint(CTrendV4Object::kPaintWhole);
    ASSERT_TRUE(trend.ScrollTimeAxis(SB_PAGEUP, 0, nullptr));
    EXPECT_EQ(kObjectFollowStart, trend.PauseBaseTime);
    EXPECT_EQ(now, trend.PauseStartTime);
    EXPECT_EQ(0, trend.ScrollPos);
    EXPECT_EQ(kObjectFollowStart, trend.ScrollTime);
    Paint(CTrendV4Object::kPaintScrolled);
    Paint(CTrendV4Object::kPaintUpdate);
    EXPECT_EQ(0, trend.ScrollMoved) << "the update after a scroll repainted the plot";

    FillPlot(kMarker);
    Add(kRecords);
    now += 599;
    Paint(CTrendV4Object::kPaintUpdate);
    EXPECT_EQ(ChangedColumns().first, INT_MAX) << "paused: the plot is left alone";
    EXPECT_EQ(kObjectFollowStart, trend.ScrollTime);

    now += 1;
    Paint(CTrendV4Object::kPaintUpdate);
    EXPECT_EQ(-1, trend.PauseBaseTime);
    EXPECT_EQ(-1, trend.PauseStartTime);
    EXPECT_EQ(kObjectFollowStart + 100, trend.ScrollTime);
    EXPECT_EQ(100, trend.ScrollMax);
    EXPECT_EQ(100, trend.ScrollPos);
    EXPECT_EQ(0, MarkerPixels()) << "live again: the plot repainted";
}

TEST_F(TrendFollowing, RecordsDiscardedBelowAPausedViewMoveItToTheOldestKept)
{
    Prepare(0);
    Paint(CTrendV4Object::kPaintWhole);
    ASSERT_TRUE(trend.ScrollTimeAxis(SB_TOP, 0, nullptr));
    store.records.erase(store.records.begin(), store.records.begin() + 100);
    trend.ScrollRangeChanged = 1;
    now += 300;
    Paint(CTrendV4Object::kPaintUpdate);
    EXPECT_EQ(kObjectFollowStart + 100, trend.PauseBaseTime);
    EXPECT_EQ(now, trend.PauseStartTime) << "the pause timer restarts";
    EXPECT_EQ(kObjectFollowStart + 100, trend.ScrollTime);
    EXPECT_EQ(0, trend.ScrollRecord);
    EXPECT_EQ(0, trend.ScrollPos);

    now += 599;
    Paint(CTrendV4Object::kPaintUpdate);
    EXPECT_EQ(kObjectFollowStart + 100, trend.PauseBaseTime) << "still paused";
}

TEST_F(TrendFollowing, ScrollCodesMoveByWholeSaveIntervals)
{
    struct Case {
        int saveInterval;
        int code;
        int position;
        BOOL moved;
    };
    // 99 seconds lie before the live window: 49 positions of 2 s, 99 of 1 s.
    const Case cases[] = {
        { 2000, SB_LINEUP, 48, TRUE },
        { 500, SB_LINEUP, 98, TRUE },
        { 1000, SB_PAGEUP, 0, TRUE },
        { 1000, SB_TOP, 0, TRUE },
        { 1000, SB_BOTTOM, 99, FALSE },
        { 1000, SB_LINEDOWN, 99, FALSE },
        { 1000, 99, 99, FALSE },
    };
    for (const Case& c : cases) {
        app.Header().SaveInterval = c.saveInterval;
        trend.ResetData();
        Prepare(0);
        Paint(CTrendV4Object::kPaintWhole);
        const int seconds = std::max(c.saveInterval / 1000, 1);
        ASSERT_EQ(99 / seconds, trend.ScrollMax) << c.saveInterval;
        EXPECT_EQ(c.moved, trend.ScrollTimeAxis(c.code, 0, nullptr)) << c.code;
        EXPECT_EQ(c.position, trend.ScrollPos) << c.code;
        if (c.moved) {
            EXPECT_EQ(kObjectFollowStart + static_cast<INT64>(c.position) * seconds, trend.ScrollTime) << c.code;
            EXPECT_EQ(1, trend.ScrollMoved);
        }
    }
}

TEST_F(TrendFollowing, EndScrollAtTheRightEndEndsThePause)
{
    Prepare(0);
    Paint(CTrendV4Object::kPaintWhole);
    ASSERT_TRUE(trend.ScrollTimeAxis(SB_LINEUP, 0, nullptr));
    ASSERT_TRUE(trend.ScrollTimeAxis(SB_ENDSCROLL, 0, nullptr));
    EXPECT_EQ(kObjectFollowStart, trend.PauseBaseTime) << "away from the end the pause goes on";
    ASSERT_TRUE(trend.ScrollTimeAxis(SB_BOTTOM, 0, nullptr));
    ASSERT_TRUE(trend.ScrollTimeAxis(SB_ENDSCROLL, 0, nullptr));
    EXPECT_EQ(-1, trend.PauseBaseTime);
    EXPECT_EQ(-1, trend.PauseStartTime);
    EXPECT_EQ(1, trend.ScrollRangeChanged);

    trend.ScrollMax = 0;
    EXPECT_FALSE(trend.ScrollTimeAxis(SB_LINEUP, 0, nullptr)) << "no range, no scrolling";
    EXPECT_EQ(-1, trend.PauseBaseTime);
}

TEST_F(TrendFollowing, WholePaintFillsTheObjectBackgroundAndAPrinterPaintsWhiteWithoutFollowing)
{
    trend.ObjectBackFlag = 1;
    trend.ObjectBackColor = RGB(0, 160, 0);
    Prepare(0);
    const POINT corner { 1, trend.DrawRect.bottom - 2 };
    Paint(CTrendV4Object::kPaintWhole);
    EXPECT_EQ(RGB(0, 160, 0), image.GetPixel(corner.x, corner.y));
    EXPECT_NE(RGB(0, 160, 0), image.GetPixel(Inner().left + 5, Inner().top + 5)) << "the plot has its own background";

    Add(kRecords);
    const INT64 window = trend.ScrollTime;
    PrintingDc printer(image);
    trend.PaintContents(&printer, -1, -1, CTrendV4Object::kPaintWhole, 0);
    EXPECT_EQ(kObjectFollowWhite, image.GetPixel(corner.x, corner.y));
    EXPECT_EQ(window, trend.ScrollTime) << "a printer never follows the data";

    dc.FillSolidRect(&trend.DrawRect, kMarker);
    trend.PaintContents(&dc, -1, -1, CTrendV4Object::kPaintWhole, 1);
    EXPECT_EQ(kMarker, image.GetPixel(corner.x, corner.y)) << "no background asked for";
}
