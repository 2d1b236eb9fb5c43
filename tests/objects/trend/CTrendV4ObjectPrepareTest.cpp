#include "objects/trend/CTrendV4Object.h"

#include "FakeDataStore.h"
#include "TrendTestApp.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

using trendtest::FakeDataStore;
using trendtest::TrendTestApp;

namespace {

constexpr int kPrepareStart = 1700000000;

CTrendV4ScaleInfo Entry(const std::string& tag, double minimum, double maximum)
{
    CTrendV4ScaleInfo entry;
    entry.TagNo = tag;
    entry.YScaleMin = minimum;
    entry.YScaleMax = maximum;
    return entry;
}

class TrendPrepare : public ::testing::Test {
protected:
    TrendPrepare()
        : app(0, { "T1", "T2", "T3" })
        , image(800, 500)
        , dc(image)
    {
        app.condition.StartTime = kPrepareStart;
        app.store = &store;
        app.SetUnit(0, "℃");
        app.SetUnit(1, "℃");
        app.SetUnit(2, "kPa");
        trend.SetTypeName("トレンドグラフ");
        trend.DrawRect = RECT { 0, 0, 700, 400 };
    }

    void Prepare() { trend.Prepare(&trend.DrawRect, &dc); }

    // The layout's own answers for the prepared object.
    std::vector<SCALEINFO> ScaleInfos()
    {
        SCALEINFO time;
        std::vector<SCALEINFO> scales;
        RECT plot {};
        RECT items {};
        trend.LayoutPlot(kPrepareStart, time, scales, plot, items);
        return scales;
    }

    TrendTestApp app;
    FakeDataStore store;
    win::Image image;
    win::CDC dc;
    CTrendV4Object trend;
};

} // namespace

TEST_F(TrendPrepare, EngineeringScalesAreSharedByRangeBandPositionAndUnit)
{
    struct Case {
        const char* name;
        const char* secondTag;
        int ignoreUnit;
        std::size_t scales;
        const char* firstUnit;
    };
    const Case cases[] = {
        { "same unit", "T2", 0, 1, "℃" },
        { "other unit", "T3", 0, 2, "℃" },
        { "units merged", "T3", 1, 1, "" },
    };
    for (const Case& c : cases) {
        trend.YScaleType = 1;
        trend.YSclIgnUnit = c.ignoreUnit;
        trend.ScaleInfos = { Entry("T1", 0, 50), Entry(c.secondTag, 0, 50) };
        Prepare();
        EXPECT_EQ(c.scales, trend.YScales.size()) << c.name;
        EXPECT_EQ(c.scales == 1 ? 0 : 1, trend.EntryScale.at(1)) << c.name;
        EXPECT_EQ(c.firstUnit, ScaleInfos().at(0).Unit) << c.name;
    }
}

TEST_F(TrendPrepare, AutoSplitGivesEqualBandsFromTheTopWithAScaleEach)
{
    trend.YScaleType = 1;
    trend.AutoSplit = 1;
    trend.ScaleInfos = { Entry("T1", 0, 50), Entry("T2", 0, 50), Entry("T3", 0, 50) };
    Prepare();
    ASSERT_EQ(3u, trend.BandRects.size());
    ASSERT_EQ(3u, trend.YScales.size());
    const double split = (trend.PlotRect.bottom - trend.PlotRect.top) / 3.0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(static_cast<LONG>(trend.PlotRect.top + i * split), trend.BandRects[i].top) << i;
        EXPECT_EQ(static_cast<LONG>(trend.PlotRect.top + (i + 1) * split), trend.BandRects[i].bottom) << i;
        EXPECT_EQ(i, trend.EntryScale[i]);
    }
    const auto scales = ScaleInfos();
    EXPECT_EQ(scales[0].FullAxisRect.left, scales[2].FullAxisRect.left) << "all in the first column";
    EXPECT_EQ(trend.BandRects[2].top, scales[2].FullAxisRect.top);
    EXPECT_EQ("", scales[0].Unit);

    // The zone separators are on: the line under the first zone is drawn.
    trend.Renderer().SetGridPen(0, 0, PS_SOLID, 1, RGB(0, 200, 0));
    win::Image plot(800, 500);
    win::CDC plotDc(plot);
    trend.Renderer().Paint(&plotDc, &store, -1, -1, 1, FALSE);
    EXPECT_EQ(RGB(0, 0, 0), plot.GetPixel(trend.PlotRect.left + 50, trend.BandRects[0].bottom));
}

TEST_F(TrendPrepare, PercentScalesShowOneScaleWhileTracesKeepTheirSpans)
{
    trend.YScaleType = 0;
    trend.ScaleInfos = { Entry("T1", 0, 50), Entry("T3", -10, 10) };
    Prepare();
    ASSERT_EQ(1u, trend.YScales.size());
    const auto scales = ScaleInfos();
    EXPECT_EQ(100, scales[0].Upper);
    EXPECT_EQ(0, scales[0].Lower);
    EXPECT_EQ("%", scales[0].Unit);
    EXPECT_EQ(trend.BandRects[1].top, trend.Renderer().ValueToY(1, 10));
    EXPECT_EQ(trend.BandRects[0].top, trend.Renderer().ValueToY(0, 50));
}

TEST_F(TrendPrepare, TimeDivisionsFollowTheWindowWidth)
{
    struct Case {
        int width;
        int characters;
    };
    for (const Case& c : { Case { 600, 12 }, Case { 86400, 10 }, Case { 2592000, 7 } }) {
        trend.XTimeWidth = c.width;
        Prepare();
        SCALEINFO time;
        std::vector<SCALEINFO> scales;
        RECT plot {};
        RECT items {};
        trend.LayoutPlot(kPrepareStart, time, scales, plot, items);
        EXPECT_EQ((plot.right - plot.left) / (c.characters * trend.TimeAxisMetrics.tmAveCharWidth), time.Divisions)
            << c.width;
    }
}

TEST_F(TrendPrepare, ScrollStepFollowsTheRecordsPerPixel)
{
    trend.ScaleInfos = { Entry("T1", 0, 50) };
    trend.XTimeWidth = 86400;
    Prepare();
    EXPECT_GE(trend.RecordsPerPixel, 10);
    EXPECT_EQ(80, trend.ScrollStep);

    const LONG width = trend.PlotRect.right - trend.PlotRect.left;
    trend.XTimeWidth = 600;
    app.Header().SaveInterval = static_cast<int>(600 * 1000 / (3.4 * width));
    Prepare();
    EXPECT_NEAR(3.4, trend.RecordsPerPixel, 0.05);
    EXPECT_EQ(3, trend.ScrollStep);

    trend.XTimeWidth = 60;
    app.Header().SaveInterval = 500;
    Prepare();
    EXPECT_LE(trend.RecordsPerPixel, 1);
    EXPECT_EQ(0, trend.ScrollStep);

    app.Header().SaveInterval = 0;
    Prepare();
    EXPECT_EQ(60, trend.WindowRecords) << "a save interval of 0 counts as 1000 ms";
}

TEST_F(TrendPrepare, EntriesOfMissingChannelsAreDroppedAndSettingsRepaired)
{
    trend.ScaleInfos = { Entry("T3", 5, 5), Entry("gone", 0, 10), Entry("T1", 0, 10) };
    trend.ScaleInfos[0].ChIdx = 0;
    trend.ScaleInfos[2].YPosMax = 0;
    trend.ScaleInfos[2].YPosMin = 0;
    trend.XTimeWidth = 0;
    trend.SelectedScale = 7;
    Prepare();
    ASSERT_EQ(2u, trend.ScaleInfos.size());
    EXPECT_EQ(2, trend.ScaleInfos[0].ChIdx) << "found again by its tag";
    EXPECT_EQ(100, trend.ScaleInfos[0].YScaleMax);
    EXPECT_EQ(0, trend.ScaleInfos[0].YScaleMin);
    EXPECT_EQ(100, trend.ScaleInfos[1].YPosMax);
    EXPECT_EQ(600, trend.XTimeWidth);
    EXPECT_EQ(0, trend.SelectedScale);
    std::vector<int> channels;
    trend.GetChannels(channels);
    EXPECT_EQ((std::vector<int> { 2, 0 }), channels);
}

TEST_F(TrendPrepare, LiveWindowEndsAtTheNewestRecordAndAPauseEndsWhenItReachesIt)
{
    for (int i = 0; i <= 1000; i += 10)
        store.Add(kPrepareStart + i, 0, { 1.0, 2.0, 3.0 });
    trend.ScaleInfos = { Entry("T1", 0, 10) };
    Prepare();
    EXPECT_EQ(kPrepareStart + 400, trend.ScrollTime);
    EXPECT_EQ(kPrepareStart, trend.ElapsedOrigin);

    trend.PauseBaseTime = kPrepareStart;
    trend.PauseStartTime = kPrepareStart + 5;
    trend.ScrollTime = kPrepareStart + 100;
    Prepare();
    EXPECT_EQ(kPrepareStart + 100, trend.ScrollTime);
    EXPECT_EQ(kPrepareStart, trend.PauseBaseTime) << "still paused";

    trend.ScrollTime = kPrepareStart + 450;
    Prepare();
    EXPECT_EQ(kPrepareStart + 450, trend.ScrollTime);
    EXPECT_EQ(-1, trend.PauseBaseTime) << "the window reached the newest record";
}

TEST_F(TrendPrepare, TinyObjectLaysOutWithoutAPlot)
{
    trend.ScaleInfos = { Entry("T1", 0, 10) };
    trend.DrawRect = RECT { 0, 0, 20, 10 };
    Prepare();
    EXPECT_GE(trend.RecordsPerPixel, 0);
    trend.Renderer().Paint(&dc, &store, -1, -1, 1, TRUE);
}

TEST_F(TrendPrepare, StraightLinesOverTheTrendAreRedrawnOnlyWhileMeasuringOutsideEditing)
{
    CGraphLayout layout;
    layout.SetCurrentPage(0);
    const auto add = [&](const char* type, RECT rect) {
        auto object = std::make_unique<CDisplayObjectInfo>();
        object->SetTypeName(type);
        object->DrawRect = rect;
        layout.GetPage(0)->AppendObject(std::move(object));
    };
    add("四角", RECT { 0, 0, 5, 5 });
    add("直線", RECT { 650, 390, 50, 10 });
    add("直線", RECT { 710, 0, 720, 5 });
    add("四角", RECT { 10, 10, 20, 20 });
    app.layout = &layout;
    trend.ObjectIndex = 0;
    struct Case {
        BOOL measuring;
        BOOL editing;
        std::vector<int> overlaps;
    };
    const Case cases[] = { { TRUE, FALSE, { 1 } }, { FALSE, FALSE, {} }, { TRUE, TRUE, {} } };
    for (const Case& c : cases) {
        app.SetMeasuring(c.measuring);
        app.SetLayoutChangeMode(c.editing);
        Prepare();
        EXPECT_EQ(c.overlaps, trend.OverlapList) << c.measuring << c.editing;
    }
    app.SetMeasuring(FALSE);
    app.layout = nullptr;
}

TEST_F(TrendPrepare, WithoutAContextOrAViewThePassMeasuresOnAMemoryContext)
{
    trend.ScaleInfos = { Entry("T1", 0, 10) };
    trend.Prepare();
    EXPECT_GT(trend.ItemMetrics.tmHeight, 0);
    EXPECT_GT(trend.PlotRect.right, trend.PlotRect.left);
    EXPECT_TRUE(trend.Renderer().IsReady());
    EXPECT_TRUE(trend.MessageLayer().IsReady());
}

// Positions, row counts and widths come from layout files.
TEST_F(TrendPrepare, OutlandishStoredNumbersLayOutWithoutOverflow)
{
    trend.ScaleInfos = { Entry("T1", 0, 10), Entry("T2", 0, 10) };
    trend.ScaleInfos[0].ScalePosition = 2000000000;
    trend.ScaleInfos[1].YPosMax = 2000000000;
    trend.ScaleInfos[1].ScaleAutoDiv = 1;
    trend.ScaleInfos[1].ScaleWidth = 1e-300;
    trend.ItemNameFlag = 1;
    trend.ItemNameLen = 2000000000;
    trend.ItemTagFlag = 1;
    trend.ItemTagLen = 2000000000;
    Prepare();
    EXPECT_EQ(2u, trend.ScaleInfos.size());
    EXPECT_LT(trend.BandRects[1].top, trend.PlotRect.top - 1000000) << "far above, not wrapped round";
    trend.Renderer().Paint(&dc, &store, -1, -1, 1, TRUE);

    trend.MsgRowNum = 2000000000;
    Prepare();
    EXPECT_GE(trend.PlotRect.top, trend.DrawRect.bottom) << "the strip takes the whole object";
    trend.Renderer().Paint(&dc, &store, -1, -1, 1, TRUE);
}
