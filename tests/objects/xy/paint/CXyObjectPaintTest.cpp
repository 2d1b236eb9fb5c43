#include "objects/xy/CXyObject.h"

#include "objects/xy/XyRecordStore.h"
#include "objects/xy/XySeriesEntry.h"
#include "XyPaintHost.h"
#include "core/TextUtility.h"
#include "support/PrintingDc.h"
#include "support/SteppedClock.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using xytest::XyRecordStore;
using xytest::XyPaintHost;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kTrace = RGB(0, 0, 230);
const RECT kPaintPlace { 10, 10, 610, 410 };
const std::vector<std::string> kPaintTags { "X", "Y" };
constexpr INT64 kPaintNoon = 1714564800;

// Channel 0 against itself as channel 1: a diagonal from the lower left.
void AddRecords(XyRecordStore& store, int count, INT64 firstMs = kPaintNoon * 1000)
{
    for (int i = 0; i < count; ++i) {
        const double value = static_cast<double>(i % 100);
        store.Add({ value, value }, firstMs + 100 * static_cast<INT64>(i));
    }
}

// The application, a layout showing page 0, a view and one graph of channel 1 against channel 0.
class PaintFixture : public ::testing::Test {
protected:
    PaintFixture()
        : app(kPaintTags)
        , image(700, 500)
        , dc(image)
    {
        app.store = &store;
        app.layout = &layout;
        app.Header().Interval = 100;
        layout.SetCurrentPage(0);
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 700, 500 }, nullptr));
        view.ShowWindow(SW_SHOW);
        graph.SetTypeName(xytest::kTypeName);
        graph.Attach(nullptr, &kPaintPlace, 0);
        graph.ScaleInfos.push_back(xytest::SeriesEntry(1, "Y", 100, kTrace));
        graph.XScaleMax = 100;
        graph.XScaleTagNo = "X";
        graph.ItemTimFlag = 1;
        graph.ItemPntFlag = 1;
    }
    ~PaintFixture() override
    {
        graph.Rebuild.StopAndWait();
        app.store = nullptr;
        app.layout = nullptr;
    }

    // Prepared on the screen: the rebuild it starts has drawn to its end on return.
    void PrepareHere()
    {
        graph.Prepare(&kPaintPlace, &dc);
        EXPECT_TRUE(win::WaitServingSentMessages([this] { return graph.Rebuild.Running.load() == 0; }, 60000));
        graph.Rebuild.StopAndWait();
    }
    void PrepareOnView()
    {
        graph.Attach(&view, &kPaintPlace, 0);
        PrepareHere();
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const win::testing::DrawnText& text : recorder.Texts())
            texts.push_back(text.text);
        return texts;
    }
    bool Drew(const std::string& text) const
    {
        const std::vector<std::string> texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    int TracePixels() const
    {
        int count = 0;
        for (LONG y = graph.PlotRect.top; y < graph.PlotRect.bottom; ++y)
            for (LONG x = graph.PlotRect.left; x < graph.PlotRect.right; ++x)
                count += image.GetPixel(x, y) == kTrace ? 1 : 0;
        return count;
    }

    XyPaintHost app;
    xytest::GatedRecordStore store;
    CGraphLayout layout;
    CVexa95View view;
    CXyObject graph;
    win::Image image;
    win::CDC dc;
    win::testing::TextRecorder recorder;
};

} // namespace

TEST_F(PaintFixture, ARebuildDrawsTheNewestRedrawPntNumRecords)
{
    AddRecords(store, 5000);
    graph.RedrawPntNum = 100;
    PrepareOnView();
    EXPECT_EQ(4900, store.lowestRead.load());
    EXPECT_EQ(4999, store.highestRead.load());
    ASSERT_NE(nullptr, graph.HistoryBitmap);
    EXPECT_EQ(4999, graph.LastDrawnRecord);
}

TEST_F(PaintFixture, AfterAClearTheRebuildStartsAtTheRecordOfItsTime)
{
    AddRecords(store, 5000);
    graph.PlotStartSeconds = static_cast<int>(kPaintNoon);
    graph.PlotStartMilliseconds = 500;
    store.foundRecord = 1234;
    PrepareOnView();
    ASSERT_EQ(1u, store.found.size());
    EXPECT_EQ(static_cast<int>(kPaintNoon), store.found[0].seconds);
    EXPECT_EQ(500, store.found[0].milliseconds);
    EXPECT_EQ(1234, store.lowestRead.load());
}

// While the worker draws, paints show the plot without the picture, after a second with "構築中..."; its end
// invalidates the plot on the page, and the next paint copies the picture.
TEST_F(PaintFixture, ARunningRebuildShowsAnEmptyPlotThenItsText)
{
    zmotest::SteppedClock clock(kPaintNoon);
    AddRecords(store, 3000);
    store.open = false;
    graph.Attach(&view, &kPaintPlace, 0);
    graph.Prepare(&kPaintPlace, &dc);
    ASSERT_EQ(1, graph.Rebuild.Running.load());
    for (const int elapsed : { 500, 999, 1000, 2999 }) {
        clock.Set(kPaintNoon);
        clock.Sleep(static_cast<DWORD>(elapsed));
        recorder.Clear();
        graph.Paint(&dc, 2999, 3000, 0);
        EXPECT_EQ(elapsed >= 1000, Drew("構築中...")) << elapsed << " ms";
        EXPECT_EQ(0, TracePixels()) << elapsed << " ms";
    }
    const std::vector<win::testing::DrawnText> texts = recorder.Texts();
    const auto building = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "構築中..."; });
    ASSERT_NE(texts.end(), building);
    EXPECT_NE(0u, building->format & DT_CENTER);
    EXPECT_EQ(TRANSPARENT, building->backMode);

    // A hidden view keeps what waits to be repainted: no paint clears it.
    view.ShowWindow(SW_HIDE);
    win::ProcessPendingMessages();
    view.ValidateRect(nullptr);
    store.open = true;
    EXPECT_TRUE(win::WaitServingSentMessages([this] { return graph.Rebuild.Running.load() == 0; }, 10000));
    graph.Rebuild.StopAndWait();
    win::ProcessPendingMessages();
    const RECT update = view.GetUpdateRect();
    EXPECT_EQ(graph.PlotRect.left, update.left);
    EXPECT_EQ(graph.PlotRect.bottom, update.bottom);
    recorder.Clear();
    graph.Paint(&dc, 2999, 3000, 0);
    EXPECT_FALSE(Drew("構築中..."));
    EXPECT_GT(TracePixels(), 0);
}

TEST_F(PaintFixture, TheIncrementalRangeGoesBackTenRecordsFromTheLastBeforeCapacity)
{
    AddRecords(store, 1000);
    store.capacity = 1000;
    INT64 first = 0;
    INT64 last = 0;
    graph.LastDrawnRecord = 999;
    graph.IncrementalRange(store, first, last);
    EXPECT_EQ(990, first);
    EXPECT_EQ(999, last);
    graph.LastDrawnRecord = 500;
    graph.IncrementalRange(store, first, last);
    EXPECT_EQ(500, first);
    graph.DrawTraces(&dc, CXyObject::kLiveRenderer, &store, 500, 999, TRUE, 0);
    EXPECT_EQ(990, graph.LastDrawnRecord);
    graph.DrawTraces(&dc, CXyObject::kLiveRenderer, &store, 500, 998, TRUE, 1);
    EXPECT_EQ(990, graph.LastDrawnRecord) << "printing leaves it";
}

TEST_F(PaintFixture, HeaderTexts)
{
    struct Case {
        int elapsed;
        int interval;
        INT64 timeMs;
        const char* expected;
    };
    const INT64 afternoon = MakeTime64(2026, 5, 1, 14, 5, 9) * 1000;
    const Case cases[] = {
        { 1, 100, (kPaintNoon + 3723) * 1000 + 400, "1:02:03.400" },
        { 1, 100, kPaintNoon * 1000 - 1000, "-0:00:01.000" },
        { 1, 1000, (kPaintNoon + 3723) * 1000 + 400, "1:02:03" },
        { 0, 1000, afternoon + 250, "14:05:09" },
        { 0, 500, afternoon + 250, "14:05:09.250" },
    };
    app.condition.StartTime = kPaintNoon;
    for (const Case& c : cases) {
        store.records.clear();
        store.times.clear();
        store.statusesOf.clear();
        store.Add({ 1, 2 }, c.timeMs);
        app.Header().Interval = c.interval;
        graph.KeikaDispFlag = c.elapsed;
        PrepareHere();
        recorder.Clear();
        graph.DrawItemValues(&dc, 0, 42);
        EXPECT_TRUE(Drew(c.expected)) << c.expected;
        EXPECT_TRUE(Drew("[    42]")) << c.expected;
    }
}

TEST_F(PaintFixture, ValueTexts)
{
    struct Case {
        int status;
        int indexMode;
        const char* expected;
    };
    const Case cases[] = {
        { 0, 1, "1.23E+05" },
        { 0, 0, "123456" },
        { 1, 0, "******" },
        { 2, 0, "******" },
        { 3, 0, "SKIP" },
        { 4, 0, "XXXXXX" },
        { 5, 0, "  --  " },
    };
    for (const Case& c : cases) {
        store.records.clear();
        store.times.clear();
        store.statusesOf.clear();
        store.Add({ 1, 123456 }, kPaintNoon * 1000, { 0, c.status });
        graph.IndexMode = c.indexMode;
        graph.IndexFlp = 2;
        PrepareHere();
        recorder.Clear();
        graph.DrawItemValues(&dc, 0, 1);
        EXPECT_TRUE(Drew(c.expected)) << c.expected;
    }
}

// A hidden channel keeps its line and value; its swatch is only framed in grey and it has no trace.
TEST_F(PaintFixture, AHiddenChannelKeepsItsLineButHasNoTrace)
{
    AddRecords(store, 100);
    graph.ChannelVisible = { 0 };
    PrepareHere();
    graph.Paint(&dc, 99, 100, 0);
    EXPECT_EQ(0, TracePixels());
    ASSERT_EQ(1u, graph.ItemSwatchRects.size());
    const RECT swatch = graph.ItemSwatchRects[0];
    EXPECT_EQ(RGB(128, 128, 128), image.GetPixel(swatch.left, swatch.top));
    EXPECT_NE(kTrace, image.GetPixel((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2));
    EXPECT_TRUE(Drew("99"));

    graph.ChannelVisible = { 1 };
    PrepareHere();
    graph.Paint(&dc, 99, 100, 0);
    EXPECT_GT(TracePixels(), 0);
    EXPECT_EQ(kTrace, image.GetPixel((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2));
}

// A printer draws every record of the rebuild window itself: no worker, no picture, no "構築中...".
TEST_F(PaintFixture, PrintingDrawsEveryRecordDirectly)
{
    AddRecords(store, 3000);
    zmotest::PrintingDc printer(image);
    graph.Attach(&view, &kPaintPlace, 0);
    graph.Prepare(&kPaintPlace, &printer);
    EXPECT_EQ(0, graph.Rebuild.Running.load());
    store.ForgetReads();
    graph.Paint(&printer, 2999, 3000, 0);
    EXPECT_EQ(0, store.lowestRead.load());
    EXPECT_EQ(2999, store.highestRead.load());
    EXPECT_EQ(nullptr, graph.HistoryBitmap);
    EXPECT_FALSE(Drew("構築中..."));
    EXPECT_GT(TracePixels(), 0);
}

// The update after a new scan goes on from the line of the one before: the same pixels as one full paint.
TEST_F(PaintFixture, APartialPaintContinuesThePreviousLines)
{
    AddRecords(store, 40);
    PrepareHere();
    graph.Paint(&dc, 39, 40, 0);
    win::Image whole = image;

    image.Fill(kWhite);
    store.records.pop_back();
    store.times.pop_back();
    store.statusesOf.pop_back();
    PrepareHere();
    graph.Paint(&dc, 38, 39, 0);
    store.Add({ 39, 39 }, kPaintNoon * 1000 + 3900);
    graph.Paint(&dc, 39, 40, 1);
    int different = 0;
    for (LONG y = graph.PlotRect.top; y < graph.PlotRect.bottom; ++y)
        for (LONG x = graph.PlotRect.left; x < graph.PlotRect.right; ++x)
            different += whole.GetPixel(x, y) != image.GetPixel(x, y) ? 1 : 0;
    EXPECT_EQ(0, different);
}

// Records added one by one go into the picture as a rebuild over all of them would draw them, frame and all.
TEST_F(PaintFixture, ThePictureAfterUpdatesIsThePictureOfARebuild)
{
    AddRecords(store, 40);
    PrepareHere();
    graph.Paint(&dc, 39, 40, 0);
    for (int i = 40; i < 70; ++i) {
        store.Add({ static_cast<double>((i * 37) % 100), static_cast<double>(i % 100) },
            kPaintNoon * 1000 + 100 * static_cast<INT64>(i));
        graph.Paint(&dc, i, i + 1, 1);
    }
    image.Fill(kWhite);
    graph.Paint(&dc, 69, 70, 0);
    const win::Image updated = image;

    image.Fill(kWhite);
    PrepareHere();
    graph.Paint(&dc, 69, 70, 0);
    int different = 0;
    for (LONG y = graph.PlotRect.top - 4; y < graph.PlotRect.bottom + 4; ++y)
        for (LONG x = graph.PlotRect.left - 4; x < graph.PlotRect.right + 4; ++x)
            different += updated.GetPixel(x, y) != image.GetPixel(x, y) ? 1 : 0;
    EXPECT_EQ(0, different);
    EXPECT_GT(TracePixels(), 0);
}

// A clear draws an empty picture; the plot goes on with the scans that arrive after it.
TEST_F(PaintFixture, AClearLeavesOnlyLaterScans)
{
    AddRecords(store, 100);
    PrepareOnView();
    store.ForgetReads();
    graph.StartClear();
    EXPECT_TRUE(win::WaitServingSentMessages([this] { return graph.Rebuild.Running.load() == 0; }, 60000));
    graph.Rebuild.StopAndWait();
    EXPECT_EQ(-1, store.highestRead.load()) << "no record drawn";
    EXPECT_EQ(100, graph.LastDrawnRecord);
    graph.Paint(&dc, 99, 100, 0);
    EXPECT_EQ(0, TracePixels());
    store.Add({ 10, 10 }, kPaintNoon * 1000 + 10000);
    store.Add({ 60, 60 }, kPaintNoon * 1000 + 10100);
    graph.Paint(&dc, 101, 102, 1);
    EXPECT_GT(TracePixels(), 0);
}
