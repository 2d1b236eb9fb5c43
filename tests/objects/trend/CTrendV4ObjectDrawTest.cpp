#include "objects/trend/CTrendV4Object.h"

#include "FakeDataStore.h"
#include "TrendTestApp.h"
#include "core/TextUtility.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

using trendtest::FakeDataStore;
using trendtest::TrendTestApp;

namespace {

constexpr COLORREF kObjectDrawWhite = RGB(255, 255, 255);

CTrendV4ScaleInfo Entry(const std::string& tag, COLORREF color)
{
    CTrendV4ScaleInfo entry;
    entry.TagNo = tag;
    entry.YScaleMin = 0;
    entry.YScaleMax = 100;
    entry.LineColor = color;
    return entry;
}

class TrendDrawing : public ::testing::Test {
protected:
    TrendDrawing()
        : app(0, { "T1", "T2", "T3", "T4", "T5", "T6" })
        , image(900, 500)
        , dc(image)
    {
        start = MakeTime64(2024, 5, 1, 10, 0, 0);
        app.condition.StartTime = start;
        app.store = &store;
        trend.SetTypeName("トレンドグラフ");
        trend.DrawRect = RECT { 0, 0, 800, 400 };
        trend.ScaleInfos = { Entry("T1", RGB(255, 0, 0)), Entry("T2", RGB(0, 0, 255)) };
    }

    void Prepare() { trend.Prepare(&trend.DrawRect, &dc); }

    std::vector<std::string> TextsOf(const std::vector<win::testing::DrawnText>& drawn)
    {
        std::vector<std::string> texts;
        for (const auto& d : drawn)
            texts.push_back(d.text);
        return texts;
    }

    const win::testing::DrawnText* Find(const std::vector<win::testing::DrawnText>& drawn, const std::string& text)
    {
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const auto& d) { return d.text == text; });
        return found != drawn.end() ? &*found : nullptr;
    }

    TrendTestApp app;
    FakeDataStore store;
    win::Image image;
    win::CDC dc;
    CTrendV4Object trend;
    INT64 start = 0;
};

} // namespace

TEST_F(TrendDrawing, NoItemColumnsDrawsNoRowsValuesOrFrames)
{
    store.Add(static_cast<int>(start), 0, { 1, 2 });
    trend.ItemChNoFlag = trend.ItemNameFlag = trend.ItemTagFlag = 0;
    trend.ItemDataFlag = trend.ItemUnitFlag = trend.ItemScNoFlag = 0;
    trend.ItemTimFlag = 1;
    trend.AutoSplit = 1;
    Prepare();
    win::testing::TextRecorder recorder;
    trend.DrawItemTable(&dc);
    trend.DrawItemValues(&dc, 0, 0);
    trend.DrawItemFrames(&dc);
    EXPECT_TRUE(recorder.Texts().empty());
    for (int y = 0; y < 400; y += 7)
        for (int x = 600; x < 800; x += 5)
            ASSERT_EQ(kObjectDrawWhite, image.GetPixel(x, y)) << x << "," << y;
}

TEST_F(TrendDrawing, MarksShowHiddenTracesAndTheSelectedScale)
{
    trend.YScaleType = 2;
    trend.SelectedScale = 1;
    Prepare();
    trend.TraceShown = { 0, 1 };
    trend.DrawItemTable(&dc);
    const RECT hidden = trend.ItemRowRects[0];
    const RECT selected = trend.ItemRowRects[1];
    EXPECT_EQ(RGB(128, 128, 128), image.GetPixel(hidden.left, (hidden.top + hidden.bottom) / 2));
    EXPECT_EQ(kObjectDrawWhite, image.GetPixel((hidden.left + hidden.right) / 2, (hidden.top + hidden.bottom) / 2));
    const LONG inset = (selected.right - selected.left) / 4;
    EXPECT_EQ(RGB(0, 0, 255), image.GetPixel(selected.left, selected.top));
    EXPECT_EQ(kObjectDrawWhite, image.GetPixel(selected.left + inset, selected.top + inset)) << "inner outline";
    EXPECT_EQ(RGB(0, 0, 255), image.GetPixel(selected.left + inset - 1, selected.top + inset - 1));
}

TEST_F(TrendDrawing, ValueTexts)
{
    struct Case {
        double value;
        int status;
        int index;
        const char* text;
    };
    const Case cases[] = {
        { 12.54, 0, 0, "12.5" },
        { 12345.6, 0, 1, "1.235E+04" },
        { 1, 5, 0, "  --  " },
        { 1, 1, 0, "******" },
        { 1, 2, 0, "******" },
        { 1, 3, 0, "SKIP" },
        { 1, 4, 0, "XXXXXX" },
    };
    app.condition.GetChannel(0)->SetDecimals(1);
    for (const Case& c : cases) {
        store.records.clear();
        store.Add(static_cast<int>(start), 0, { c.value, 0 }, 0, { c.status, 0 });
        trend.IndexMode = c.index;
        trend.IndexFlp = 3;
        Prepare();
        win::testing::TextRecorder recorder;
        trend.DrawItemValues(&dc, 0, 0);
        const auto texts = recorder.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(c.text, texts[0].text) << c.value << " " << c.status;
        EXPECT_EQ(UINT(DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX), texts[0].format);
    }
}

TEST_F(TrendDrawing, ScrolledTableStartsWithTheFourthEntryAtItsTop)
{
    trend.ScaleInfos.clear();
    for (const char* tag : { "T1", "T2", "T3", "T4", "T5", "T6" })
        trend.ScaleInfos.push_back(Entry(tag, RGB(0, 128, 0)));
    trend.ItemTimFlag = 1;
    Prepare();
    win::CWnd parent;
    ASSERT_TRUE(parent.Create("view", WS_OVERLAPPED, RECT { 0, 0, 900, 500 }, nullptr));
    ASSERT_TRUE(trend.ItemSpin().Create("", WS_CHILD, trend.SpinRect, &parent, 109));
    trend.ItemSpin().SetRange32(5, 0);
    trend.ItemSpin().SetPos32(3);
    win::testing::TextRecorder recorder;
    trend.DrawItemTable(&dc);
    const auto texts = recorder.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(app.condition.GetChannelLabel(3) + ":", texts[0].text);
    EXPECT_EQ(trend.ItemTableRect.top + static_cast<LONG>(trend.ItemLineGap), texts[0].rect.top);
    EXPECT_GT(trend.ItemTableRect.top, trend.ItemAreaRect.top) << "the head line stays above";
}

TEST_F(TrendDrawing, ElapsedHeadLine)
{
    app.Header().Interval = 500;
    store.Add(static_cast<int>(start + 3725), 500, { 1, 2 });
    trend.ItemTimFlag = 1;
    trend.KeikaDispFlag = 1;
    Prepare();
    win::testing::TextRecorder recorder;
    trend.DrawItemValues(&dc, 0, 0);
    const auto* head = Find(recorder.Texts(), "1:02:05.500");
    ASSERT_NE(nullptr, head);
    EXPECT_EQ(trend.ItemAreaRect.left + trend.ItemMetrics.tmAveCharWidth, head->rect.left);
}

TEST_F(TrendDrawing, TimeAxisLabelsAndTheDate)
{
    // The third label: the first stands shifted into the axis's start, so a wide second one may give way to it.
    struct Case {
        int noSeconds;
        const char* third;
    };
    for (const Case& c : { Case { 0, "10:02:00" }, Case { 1, "10:02" } }) {
        store.records.clear();
        for (int i = 0; i <= 600; i += 10)
            store.Add(static_cast<int>(start + i), 0, { 1, 2 });
        trend.XAutoScale = 0;
        trend.XGridWidth = 60;
        trend.XTimeWidth = 600;
        trend.XSecNoDisp = c.noSeconds;
        Prepare();
        ASSERT_EQ(start, trend.ScrollTime);
        win::testing::TextRecorder recorder;
        trend.DrawTimeAxis(&dc);
        const auto texts = recorder.Texts();
        const auto* label = Find(texts, c.third);
        ASSERT_NE(nullptr, label) << c.third;
        const int x
            = trend.PlotRect.left + static_cast<int>(120.0 * (trend.PlotRect.right - trend.PlotRect.left) / 600 + 0.5);
        const int centre = label->inRect ? (label->rect.left + label->rect.right) / 2 : label->x;
        EXPECT_NEAR(x, centre, 2) << c.third;
        for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
            const RECT& a = texts[i].rect;
            const RECT& b = texts[i + 1].rect;
            if (texts[i].inRect && texts[i + 1].inRect && a.top == b.top) {
                EXPECT_TRUE(a.right <= b.left || b.right <= a.left) << texts[i].text << " over " << texts[i + 1].text;
            }
        }
        const auto* date = Find(texts, "05/01");
        ASSERT_NE(nullptr, date);
        EXPECT_EQ(trend.PlotRect.left - trend.TimeAxisMetrics.tmAveCharWidth, date->rect.right);
    }
}

TEST_F(TrendDrawing, YScaleLabelsAndColumnNumbers)
{
    trend.YScaleType = 1;
    trend.ItemScNoFlag = 1;
    trend.ScaleInfos[0].ScaleAutoDiv = 1;
    trend.ScaleInfos[0].ScaleWidth = 20;
    trend.ScaleInfos[1].YScaleMax = 50;
    Prepare();
    ASSERT_EQ(2u, trend.YScales.size());
    win::testing::TextRecorder recorder;
    trend.DrawYScales(&dc);
    trend.DrawItemTable(&dc);
    const auto texts = recorder.Texts();
    const RECT band = trend.BandRects[0];
    for (int value = 0; value <= 100; value += 20) {
        const auto* label = Find(texts, std::to_string(value));
        ASSERT_NE(nullptr, label) << value;
        const int y = band.bottom - (band.bottom - band.top) * value / 100;
        const int middle = label->inRect ? (label->rect.top + label->rect.bottom) / 2 : label->y;
        EXPECT_NEAR(y, middle, trend.YScaleMetrics.tmHeight) << value;
    }
    const auto numbers = TextsOf(texts);
    EXPECT_GE(std::count(numbers.begin(), numbers.end(), "(1)"), 1);
    EXPECT_GE(std::count(numbers.begin(), numbers.end(), "(2)"), 1);
}

TEST_F(TrendDrawing, PlotFrameIsAGrooveOnTheScreen)
{
    Prepare();
    trend.DrawPlotFrame(&dc);
    EXPECT_NE(
        kObjectDrawWhite, image.GetPixel(trend.PlotRect.left - 2, (trend.PlotRect.top + trend.PlotRect.bottom) / 2));
    EXPECT_EQ(
        kObjectDrawWhite, image.GetPixel(trend.PlotRect.left + 5, (trend.PlotRect.top + trend.PlotRect.bottom) / 2));
    trend.KyoukaiFlag = 1;
    win::Image clean(900, 500);
    win::CDC cleanDc(clean);
    trend.DrawPlotFrame(&cleanDc);
    EXPECT_EQ(
        kObjectDrawWhite, clean.GetPixel(trend.PlotRect.left - 2, (trend.PlotRect.top + trend.PlotRect.bottom) / 2));
}

TEST_F(TrendDrawing, ItemBlocksOfParallelBandsAreFramed)
{
    trend.AutoSplit = 1;
    Prepare();
    trend.DrawItemFrames(&dc);
    const LONG x = (trend.PlotRect.right + trend.ItemAreaRect.right) / 2;
    EXPECT_EQ(RGB(0, 0, 0), image.GetPixel(x, trend.ZoneRects[0].bottom)) << "between the entries";
    EXPECT_NE(kObjectDrawWhite, image.GetPixel(x, trend.PlotRect.top)) << "top groove";
    const LONG middle = (trend.PlotRect.top + trend.PlotRect.bottom) / 2;
    int rightEdge = 0;
    for (LONG edgeX = trend.ItemAreaRect.right - 6; edgeX <= trend.ItemAreaRect.right; ++edgeX)
        rightEdge += image.GetPixel(edgeX, middle) != kObjectDrawWhite ? 1 : 0;
    EXPECT_GT(rightEdge, 0) << "right groove";
    EXPECT_EQ(kObjectDrawWhite, image.GetPixel(x, (trend.ZoneRects[0].top + trend.ZoneRects[0].bottom) / 2 - 3));
}

TEST_F(TrendDrawing, OutlandishColumnWidthsDrawWithoutOverflow)
{
    store.Add(static_cast<int>(start), 0, { 1, 2 });
    trend.ItemNameFlag = trend.ItemTagFlag = trend.ItemScNoFlag = 1;
    for (int* length : { &trend.ItemChNoLen, &trend.ItemNameLen, &trend.ItemTagLen, &trend.ItemDataLen,
             &trend.ItemUnitLen, &trend.ItemScNoLen })
        *length = 2000000000;
    Prepare();
    trend.DrawItemTable(&dc);
    trend.DrawItemValues(&dc, 0, 0);
    EXPECT_LT(trend.ItemAreaRect.left, trend.DrawRect.left) << "the table lies beyond the object's left edge";
    EXPECT_EQ(trend.DrawRect.right, trend.ItemAreaRect.right);
}
