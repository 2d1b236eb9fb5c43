#include "objects/xy/CXyObject.h"

#include "XyPaintHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing/TextRecorder.h"

#include <algorithm>

#include <gtest/gtest.h>

using xytest::XyPaintHost;

namespace {

const RECT kPlace { 10, 10, 610, 410 };
const std::vector<std::string> kTags { "T0", "T1", "T2", "T3", "T4", "T5", "T6", "T7" };

CXyObject::ScaleEntry Entry(int channel)
{
    auto entry = std::make_unique<CXySCaleInfo>();
    entry->ChIdx = channel;
    entry->TagNo = kTags[static_cast<std::size_t>(channel)];
    entry->YScaleMax = 100;
    entry->YScaleMin = 0;
    entry->LinePattern = 1;
    entry->LineColor = RGB(0, 0, 200 + channel);
    return entry;
}

// A graph prepared on an image of the screen, without a view.
struct Prepared {
    explicit Prepared(std::initializer_list<int> channels)
        : image(700, 500)
        , dc(image)
    {
        graph.SetTypeName(xytest::kTypeName);
        for (int channel : channels)
            graph.ScaleInfos.push_back(Entry(channel));
    }
    void Prepare(const RECT& place = kPlace) { graph.Prepare(&place, &dc); }
    LONG PlotHeight() const { return graph.PlotRect.bottom - graph.PlotRect.top; }

    CXyObject graph;
    win::Image image;
    win::CDC dc;
};

RECT LabelRect(const CScale& scale)
{
    RECT rect {};
    scale.CalcLabelRect(rect);
    return rect;
}

} // namespace

TEST(CXyObjectLayout, AGraphWithoutChannelsHasOneBandAndNoScalesOrItems)
{
    XyPaintHost app(kTags);
    Prepared p({});
    p.Prepare();
    EXPECT_GT(p.PlotHeight(), 0);
    EXPECT_TRUE(p.graph.YScales.empty());
    EXPECT_TRUE(p.graph.ItemSwatchRects.empty());
    EXPECT_TRUE(p.graph.ChannelClipRects.empty());
    EXPECT_EQ(0, p.graph.LiveRenderer().GetSeriesCount());
    EXPECT_EQ(p.graph.PlotRect.bottom, p.graph.LiveRenderer().GetPlotRect().bottom);
}

// Three channels split a plot of 300 pixels into bands of 100, each channel's area its band, every scale in
// the first column.
TEST(CXyObjectLayout, AutoSplitGivesEachChannelABandOfItsOwn)
{
    XyPaintHost app(kTags);
    Prepared p({ 0, 1, 2 });
    p.graph.AutoSplit = 1;
    p.graph.ScaleInfos[1]->YScaleMax = 50;
    p.graph.ScaleInfos[2]->YScaleMax = 20;
    p.Prepare();
    RECT place = kPlace;
    place.bottom += 300 - p.PlotHeight();
    p.Prepare(place);
    ASSERT_EQ(300, p.PlotHeight());
    ASSERT_EQ(3u, p.graph.ChannelClipRects.size());
    ASSERT_EQ(3u, p.graph.YScales.size());
    for (std::size_t i = 0; i < 3; ++i) {
        const RECT& band = p.graph.ChannelClipRects[i];
        EXPECT_EQ(p.graph.PlotRect.top + 100 * static_cast<LONG>(i), band.top) << i;
        EXPECT_EQ(100, band.bottom - band.top) << i;
        EXPECT_EQ(p.graph.PlotRect.left, band.left);
        for (int row : p.graph.LiveRenderer().GetYGridRows(static_cast<int>(i)))
            EXPECT_TRUE(row >= band.top && row <= band.bottom) << "grid row " << row << " of channel " << i;
        EXPECT_EQ(LabelRect(p.graph.YScales[0]).right, LabelRect(p.graph.YScales[i]).right) << "first column";
    }
}

TEST(CXyObjectLayout, ChannelsOfEqualScalesShareOne)
{
    struct Case {
        const char* what;
        int scaleType;
        const char* secondUnit;
        int ignoreUnit;
        std::size_t scales;
    };
    const Case cases[] = {
        { "equal settings", 1, "V", 0, 1 },
        { "another unit", 1, "A", 0, 2 },
        { "another unit, units ignored", 1, "A", 1, 1 },
        { "percent scale", 0, "A", 0, 1 },
    };
    for (const Case& c : cases) {
        XyPaintHost app(kTags);
        app.condition.GetChannel(0)->DispUnit = "V";
        app.condition.GetChannel(1)->DispUnit = c.secondUnit;
        Prepared p({ 0, 1 });
        p.graph.YScaleType = c.scaleType;
        p.graph.YSclIgnUnit = c.ignoreUnit;
        p.Prepare();
        EXPECT_EQ(c.scales, p.graph.YScales.size()) << c.what;
        const win::testing::TextRecorder recorder;
        p.graph.DrawYScales(&p.dc);
        const std::vector<win::testing::DrawnText> texts = recorder.Texts();
        const bool percent = std::any_of(
            texts.begin(), texts.end(), [](const win::testing::DrawnText& text) { return text.text == "%"; });
        EXPECT_EQ(c.scaleType == 0, percent) << c.what;
    }
}

// The second channel takes the first free column, the first the column it names.
TEST(CXyObjectLayout, FixedPositionsKeepTheirColumns)
{
    XyPaintHost app(kTags);
    Prepared p({ 0, 1 });
    p.graph.ScaleInfos[0]->ScalePosition = 2;
    p.graph.ScaleInfos[1]->YScaleMax = 50;
    p.Prepare();
    ASSERT_EQ(2u, p.graph.YScales.size());
    const LONG column = 4 * std::abs(p.graph.YScaleLogFont.lfHeight);
    EXPECT_EQ(column, LabelRect(p.graph.YScales[0]).right - LabelRect(p.graph.YScales[1]).right)
        << "the first scale one column right of the second";
    EXPECT_GE(p.graph.PlotRect.left, LabelRect(p.graph.YScales[0]).right - 2);
}

TEST(CXyObjectLayout, LogarithmicAxesGetPositiveMinimums)
{
    XyPaintHost app(kTags);
    Prepared p({ 0 });
    p.graph.XsclLogMode = 1;
    p.graph.XAutoScale = 0;
    p.graph.XScaleMin = 0;
    p.graph.YsclLogMode = 1;
    p.graph.ScaleInfos[0]->YScaleMin = -5;
    p.graph.ScaleInfos[0]->ScaleAutoDiv = 1;
    p.graph.SelectedChannel = 4;
    p.Prepare();
    EXPECT_DOUBLE_EQ(0.0001, p.graph.XScaleMin);
    EXPECT_EQ(1, p.graph.XAutoScale);
    EXPECT_DOUBLE_EQ(0.00001, p.graph.ScaleInfos[0]->YScaleMin);
    EXPECT_EQ(0, p.graph.ScaleInfos[0]->ScaleAutoDiv);
    EXPECT_EQ(0, p.graph.SelectedChannel);
}

// The time sample "88:88:88" widens the list by ".000" below a 1000 ms interval.
TEST(CXyObjectLayout, TheHeaderSampleSizesTheItemList)
{
    XyPaintHost app(kTags);
    LONG widths[2] {};
    for (const int interval : { 1000, 500 }) {
        app.Header().Interval = interval;
        Prepared p({ 0 });
        p.graph.ItemChNoFlag = p.graph.ItemUnitFlag = 0;
        p.graph.ItemDataLen = 3;
        p.graph.ItemTimFlag = 1;
        p.Prepare();
        widths[interval == 500 ? 1 : 0] = p.graph.ItemListArea.right - p.graph.ItemListArea.left;
        EXPECT_EQ(static_cast<LONG>((8 + (interval == 500 ? 4 : 0) + 2) * p.graph.ItemMetrics.tmAveCharWidth
                      + static_cast<int>(p.graph.ItemLineHeight)),
            widths[interval == 500 ? 1 : 0])
            << interval;
    }
    EXPECT_GT(widths[1], widths[0]);
}

// More channels than lines: the up-down control scrolls the hidden ones, on the view's current page only.
TEST(CXyObjectLayout, TheItemControlScrollsTheLinesThatDoNotFit)
{
    XyPaintHost app(kTags);
    CGraphLayout layout;
    app.layout = &layout;
    CVexa95View view;
    ASSERT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 700, 500 }, nullptr));
    view.ShowWindow(SW_SHOW);
    layout.SetCurrentPage(0);
    for (const int page : { 0, 1 }) {
        Prepared p({ 0, 1, 2, 3, 4, 5, 6, 7 });
        p.graph.PageIndex = page;
        p.graph.Attach(&view, &kPlace, 0);
        const RECT small { 10, 10, 610, 210 };
        p.Prepare(small);
        ASSERT_NE(nullptr, p.graph.ItemSpin().GetSafeHwnd());
        ASSERT_LT(p.graph.VisibleItemLines, 8);
        int lower = 0;
        int upper = 0;
        p.graph.ItemSpin().GetRange32(lower, upper);
        EXPECT_EQ(8 - p.graph.VisibleItemLines, lower);
        EXPECT_EQ(0, upper);
        EXPECT_EQ(page == 0, p.graph.ItemSpin().IsWindowVisible() != FALSE) << "page " << page;
        p.graph.Rebuild.StopAndWait();
    }
    app.layout = nullptr;
}

// A channel that left the condition goes with its entry; the others keep their settings.
TEST(CXyObjectLayout, AChannelRemovedFromTheConditionDisappears)
{
    XyPaintHost app(kTags);
    Prepared p({ 0, 1, 2 });
    p.Prepare();
    app.condition.SetChannelCounts(2, 0);
    app.condition.GetChannel(0)->TagNo = "T2";
    app.condition.GetChannel(1)->TagNo = "T0";
    app.condition.RebuildNameMap();
    p.Prepare();
    ASSERT_EQ(2u, p.graph.ScaleInfos.size());
    EXPECT_EQ("T0", p.graph.ScaleInfos[0]->TagNo);
    EXPECT_EQ(1, p.graph.ScaleInfos[0]->ChIdx);
    EXPECT_EQ(RGB(0, 0, 200), p.graph.ScaleInfos[0]->LineColor);
    EXPECT_EQ("T2", p.graph.ScaleInfos[1]->TagNo);
    EXPECT_EQ(0, p.graph.ScaleInfos[1]->ChIdx);
    EXPECT_EQ(RGB(0, 0, 202), p.graph.ScaleInfos[1]->LineColor);
}

// Two channels of different units at 390 x 310: the two Y scale columns and the item list leave the plot half
// of what the scales leave, and the item list draws only the columns it has room for, whole.
TEST(CXyObjectLayout, AGraphOfAUsualSizeKeepsHalfTheWidthRightOfItsScalesForThePlot)
{
    XyPaintHost app(kTags);
    app.condition.SetDispUnit(0, "degC");
    app.condition.SetDispUnit(1, "V");
    Prepared p({ 0, 1 });
    p.graph.ItemNameFlag = 1;
    const RECT place { 10, 10, 400, 320 };
    p.Prepare(place);
    ASSERT_EQ(2u, p.graph.YScales.size());
    const LONG room = place.right - p.graph.PlotRect.left;
    EXPECT_GE(p.graph.PlotRect.right - p.graph.PlotRect.left, room / 2 - 1);
    EXPECT_GT(p.graph.PlotRect.right - p.graph.PlotRect.left, 100);
    EXPECT_LE(p.graph.PlotRect.right, p.graph.ItemListArea.left);

    win::testing::TextRecorder texts;
    p.graph.DrawItemList(&p.dc);
    int drawn = 0;
    for (const win::testing::DrawnText& text : texts.Texts()) {
        if (!text.inRect || text.rect.left < p.graph.ItemListArea.left)
            continue;
        ++drawn;
        EXPECT_LE(text.rect.right, p.graph.ItemLinesRect.right) << text.text;
    }
    EXPECT_GT(drawn, 0);
    p.graph.Rebuild.StopAndWait();
}
