#include "objects/xy/CXyObject.h"

#include "XyPageHost.h"
#include "XyPaintHost.h"
#include "core/IniFile.h"
#include "core/RectGeometry.h"
#include "objects/xy/CXyXScaleSetDlg.h"
#include "objects/xy/CXyYScaleSetDlg.h"
#include "objects/xy/XyRecordStore.h"
#include "support/PrintingDc.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/DoubleClickTime.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"
#include "win/testing/PopupMenus.h"

#include <gtest/gtest.h>

#include <functional>

using xytest::XyRecordStore;
using xytest::XyPageHost;

namespace {

constexpr int kEntries = 12;
constexpr COLORREF kCover = RGB(0, 0, 200);
constexpr INT64 kNoon = 1714564800;
const RECT kMessagesPlace { 10, 10, 610, 250 };

std::vector<std::string> Tags()
{
    std::vector<std::string> tags;
    for (int i = 0; i <= kEntries; ++i)
        tags.push_back("T" + std::to_string(i));
    return tags;
}

COLORREF ColorOf(int entry)
{
    return RGB(20 * entry, 220 - 15 * entry, 60);
}

std::string SavedText(CDisplayObjectInfo& object)
{
    IniFile store;
    object.Save(store, "Object");
    return store.GetText();
}

POINT Centre(const RECT& rect)
{
    return POINT { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

// A graph whose scale dialogs the test answers (the real ones unless it does), counting the entries it makes
// and frees.
class ScriptedXy : public CXyObject {
public:
    std::function<int(CXyObject&)> xScale;
    std::function<int(int, CXySCaleInfo&, int, int)> yScale;
    bool realDialogs = false;
    int made = 0;
    int freed = 0;

    ScaleEntry NewScaleEntry() override
    {
        ++made;
        return CXyObject::NewScaleEntry();
    }
    void DeleteScaleEntry(ScaleEntry entry) override
    {
        ++freed;
        CXyObject::DeleteScaleEntry(std::move(entry));
    }
    int RunXScaleDialog(std::unique_ptr<CXyObject>& edited) override
    {
        if (realDialogs)
            return CXyObject::RunXScaleDialog(edited);
        edited = std::make_unique<CXyObject>();
        edited->Assign(*this);
        return xScale ? xScale(*edited) : IDCANCEL;
    }
    int RunYScaleDialog(int channel, CXySCaleInfo& entry, int several, int type) override
    {
        if (realDialogs)
            return CXyObject::RunYScaleDialog(channel, entry, several, type);
        return yScale ? yScale(channel, entry, several, type) : IDCANCEL;
    }
};

// An object of the test's own placed above the graph.
class CoverObject : public CDisplayObjectInfo {
public:
    BOOL IsTransparent() const override { return FALSE; }
};

// A graph of channels 1 to 12 against channel 0 on one shared scale, on the first page of the current layout,
// shown in a page view while measuring, over 200 records; a second object lies above it on the page.
class XyMessages : public ::testing::Test {
protected:
    XyMessages()
        : app(Tags())
        , image(800, 600)
        , dc(image)
    {
        app.store = &store;
        app.layout = &layout;
        app.measuring = true;
        for (int i = 0; i < 200; ++i)
            store.Add(std::vector<double>(kEntries + 1, 50.0), (kNoon + i) * 1000);
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto object = std::make_unique<ScriptedXy>();
        graph = object.get();
        graph->SetTypeName(xytest::kTypeName);
        layout.GetPage(0)->AppendObject(std::move(object));
        auto above = std::make_unique<CoverObject>();
        cover = above.get();
        cover->ObjectIndex = 1;
        cover->SetTypeName("四角形");
        layout.GetPage(0)->AppendObject(std::move(above));
        for (int i = 1; i <= kEntries; ++i) {
            auto entry = std::make_unique<CXySCaleInfo>();
            entry->ChIdx = i;
            entry->TagNo = "T" + std::to_string(i);
            entry->YScaleMax = 100;
            entry->LinePattern = 1;
            entry->LineColor = ColorOf(i);
            graph->ScaleInfos.push_back(std::move(entry));
        }
        graph->XScaleTagNo = "T0";
        graph->XScaleMax = 100;
        graph->ItemDataFlag = 0;
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 800, 600 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.OnInitialUpdate();
        graph->Attach(&view, &kMessagesPlace, 0);
    }
    ~XyMessages() override
    {
        graph->Rebuild.StopAndWait();
        app.measuring = false;
        app.store = nullptr;
        app.layout = nullptr;
    }

    void Prepare()
    {
        graph->Prepare(&kMessagesPlace, &dc);
        WaitForRebuild();
        graph->ShowChildWindows(1);
    }
    // A hidden view keeps what waits to be repainted: no paint clears it.
    void HideView()
    {
        view.ShowWindow(SW_HIDE);
        win::ProcessPendingMessages();
        view.ValidateRect(nullptr);
    }
    void WaitForRebuild()
    {
        EXPECT_TRUE(win::WaitServingSentMessages([this] { return graph->Rebuild.Running.load() == 0; }, 60000));
        graph->Rebuild.StopAndWait();
    }
    win::MSG Mouse(UINT message, POINT page, WPARAM wParam = 0)
    {
        win::MSG msg;
        msg.hwnd = view.GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = MAKELPARAM(unsigned(page.x), unsigned(page.y));
        msg.pt = page;
        view.ClientToScreen(&msg.pt);
        return msg;
    }
    win::MSG Wheel(int delta, POINT page, WORD keys = 0)
    {
        win::MSG msg = Mouse(WM_MOUSEWHEEL, page, MAKEWPARAM(keys, unsigned(short(delta))));
        msg.lParam = MAKELPARAM(unsigned(msg.pt.x), unsigned(msg.pt.y));
        return msg;
    }
    win::MSG Plain(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        win::MSG msg;
        msg.hwnd = view.GetSafeHwnd();
        msg.message = message;
        msg.wParam = wParam;
        msg.lParam = lParam;
        return msg;
    }
    BOOL Dispatch(win::MSG msg) { return layout.DispatchMessage(0, &msg, 0); }
    RECT Swatch(int entry) const
    {
        RECT swatch = graph->ItemSwatchRects.at(static_cast<std::size_t>(entry));
        const auto shift = static_cast<LONG>(graph->ItemSpin().GetPos32() * graph->ItemLinePitch);
        swatch.top -= shift;
        swatch.bottom -= shift;
        return swatch;
    }
    POINT RightOfSwatch(int entry) const
    {
        const RECT swatch = Swatch(entry);
        return POINT { swatch.right + 20, (swatch.top + swatch.bottom) / 2 };
    }
    RECT YLabels(std::size_t scale)
    {
        RECT labels {};
        graph->YScales.at(scale).CalcLabelRect(labels);
        return labels;
    }

    XyPageHost app;
    XyRecordStore store;
    CGraphLayout layout;
    CVexa95View view;
    ScriptedXy* graph = nullptr;
    CoverObject* cover = nullptr;
    win::Image image;
    win::CDC dc;
};

} // namespace

TEST_F(XyMessages, TheItemListScrollsByItsControlAndTheWheelOneLineAtATime)
{
    Prepare();
    const int last = kEntries - graph->VisibleItemLines;
    ASSERT_GT(last, 1);
    const win::HWND spin = graph->ItemSpin().GetSafeHwnd();
    ASSERT_NE(nullptr, spin);
    const POINT items = Centre(graph->ItemListArea);
    struct Step {
        const char* what;
        win::MSG msg;
        BOOL used;
        int position;
    };
    win::MSG scroll = Plain(WM_VSCROLL, SB_LINEDOWN);
    scroll.hwnd = spin;
    win::MSG endScroll = Plain(WM_VSCROLL, SB_ENDSCROLL);
    endScroll.hwnd = spin;
    const Step steps[] = {
        { "the control's scroll", scroll, TRUE, 0 },
        { "its end of scrolling", endScroll, TRUE, 0 },
        { "another window's scroll", Plain(WM_VSCROLL, SB_LINEDOWN), FALSE, 0 },
        { "up at the top", Wheel(120, items), TRUE, 0 },
        { "down", Wheel(-120, items), TRUE, 1 },
        { "down with Ctrl", Wheel(-120, items, MK_CONTROL), TRUE, 2 },
        { "up with Ctrl", Wheel(120, items, MK_CONTROL), TRUE, 1 },
        { "outside the item list", Wheel(-120, Centre(graph->PlotRect)), FALSE, 1 },
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.used, Dispatch(step.msg)) << step.what;
        EXPECT_EQ(step.position, graph->ItemSpin().GetPos32()) << step.what;
    }
    for (int i = 0; i < kEntries; ++i)
        Dispatch(Wheel(-120, items));
    EXPECT_EQ(last, graph->ItemSpin().GetPos32());
    EXPECT_EQ(TRUE, Dispatch(Wheel(-120, items))) << "used at the end, not moved";
    EXPECT_EQ(last, graph->ItemSpin().GetPos32());

    layout.Pages.emplace_back();
    layout.SetCurrentPage(1);
    EXPECT_EQ(FALSE, Dispatch(Wheel(120, items))) << "another page is shown";
}

TEST_F(XyMessages, ASingleClickChangesTheShownScaleAfterTheDoubleClickTimeInTimerSteps)
{
    graph->YScaleType = 2;
    Prepare();
    const int ticks = static_cast<int>(win::GetDoubleClickTime()) / 100;
    const win::MSG tick = Plain(WM_TIMER, CVexa95View::kViewTimerId);
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDOWN, RightOfSwatch(3))));
    EXPECT_EQ(1, graph->ClickPending);
    for (int i = 0; i < ticks; ++i)
        EXPECT_EQ(FALSE, Dispatch(tick)) << "tick " << i + 1;
    EXPECT_EQ(0, graph->SelectedChannel);
    EXPECT_EQ(TRUE, Dispatch(tick)) << "tick " << ticks + 1;
    EXPECT_EQ(3, graph->SelectedChannel);
    EXPECT_EQ(0, graph->ClickPending);
    EXPECT_EQ(FALSE, Dispatch(tick)) << "nothing pending";

    // A double-click on the swatch toggles the channel and cancels the pending click.
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDOWN, RightOfSwatch(5))));
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(Swatch(5)))));
    WaitForRebuild();
    EXPECT_EQ(0, graph->ChannelVisible[5]);
    EXPECT_EQ(0, graph->ClickPending);
    for (int i = 0; i <= ticks; ++i)
        Dispatch(tick);
    EXPECT_EQ(3, graph->SelectedChannel);

    EXPECT_EQ(FALSE, Dispatch(Mouse(WM_LBUTTONDOWN, RightOfSwatch(5)))) << "a hidden channel's line picks nothing";
    EXPECT_EQ(-1, graph->ClickedChannel);
    EXPECT_EQ(0, graph->ClickPending);
}

TEST_F(XyMessages, TheClearCommandAsksOnlyWhenTheObjectIsCurrentAndRestartsAtTheDisplayScan)
{
    Prepare();
    const std::string saved = SavedText(*graph);
    app.displayScan.SetTime(static_cast<int>(kNoon + 150), 250);
    const win::MSG clear = Plain(WM_COMMAND, 32874);

    layout.SetCurrentObject(0, 1);
    EXPECT_EQ(FALSE, Dispatch(clear));
    EXPECT_TRUE(win::testing::MessageBoxes().empty()) << "another object is current";

    layout.SetCurrentObject(0, 0);
    win::testing::AnswerNextMessageBox(IDNO);
    EXPECT_EQ(TRUE, Dispatch(clear));
    ASSERT_EQ(1u, win::testing::MessageBoxes().size());
    const win::testing::MessageBoxRecord& asked = win::testing::MessageBoxes()[0];
    EXPECT_EQ("グラフを消去しますか？", asked.text);
    EXPECT_EQ("確認", asked.caption);
    EXPECT_EQ(UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), asked.type);
    EXPECT_EQ(0, graph->PlotStartSeconds) << "No leaves the plot";
    EXPECT_EQ(199, graph->LastDrawnRecord);

    win::testing::AnswerNextMessageBox(IDYES);
    EXPECT_EQ(TRUE, Dispatch(clear));
    WaitForRebuild();
    EXPECT_EQ(static_cast<int>(kNoon + 150), graph->PlotStartSeconds);
    EXPECT_EQ(250, graph->PlotStartMilliseconds);
    EXPECT_EQ(200, graph->LastDrawnRecord) << "empty: only scans that come later are drawn";

    store.foundRecord = 150;
    store.ForgetReads();
    EXPECT_EQ(FALSE, Dispatch(Plain(0x8400))) << "every object sees it";
    WaitForRebuild();
    ASSERT_FALSE(store.found.empty());
    EXPECT_EQ(static_cast<int>(kNoon + 150), store.found.back().seconds);
    EXPECT_EQ(250, store.found.back().milliseconds);
    EXPECT_EQ(150, store.lowestRead.load()) << "the rebuild starts at the cleared time";
    EXPECT_EQ(saved, SavedText(*graph)) << "the time is not saved";
}

TEST_F(XyMessages, TheContextMenuInThePlotWhileMeasuringOffersTheGraphsItems)
{
    Prepare();
    POINT screen = Centre(graph->PlotRect);
    view.ClientToScreen(&screen);
    win::MSG menu = Plain(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(view.GetSafeHwnd()),
        MAKELPARAM(unsigned(screen.x), unsigned(screen.y)));
    EXPECT_EQ(TRUE, Dispatch(menu));
    ASSERT_EQ(1u, win::testing::PopupMenus().size());
    const std::vector<win::MenuItem>& items = win::testing::PopupMenus()[0].items;
    ASSERT_EQ(6u, items.size());
    EXPECT_EQ("画面切替", items[0].text.substr(0, 8));
    const std::pair<UINT, const char*> expected[] = { { 32804, "レイアウト変更" }, { 32784, "表示ポイント指定" },
        { 32846, "データリスト表示" }, { 0, "" }, { 32874, "グラフ消去" } };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(expected[i].first, items[i + 1].id) << i + 1;
        EXPECT_EQ(expected[i].second, items[i + 1].text) << i + 1;
    }
    EXPECT_TRUE(items[5].enabled);

    app.measuring = false;
    EXPECT_EQ(FALSE, Dispatch(menu)) << "not measuring";
    app.measuring = true;
    POINT items2 = Centre(graph->ItemListArea);
    view.ClientToScreen(&items2);
    menu.lParam = MAKELPARAM(unsigned(items2.x), unsigned(items2.y));
    EXPECT_EQ(FALSE, Dispatch(menu)) << "outside the plot";
    EXPECT_EQ(1u, win::testing::PopupMenus().size());
}

TEST_F(XyMessages, TogglingAChannelHidesItInBothRenderersRebuildsAndRepaintsOnlyTheItemLines)
{
    graph->PlotStartSeconds = static_cast<int>(kNoon + 20);
    store.foundRecord = 20;
    Prepare();
    HideView();
    store.ForgetReads();
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(Swatch(2)))));
    WaitForRebuild();
    EXPECT_EQ(0, graph->ChannelVisible[2]);
    EXPECT_EQ(0, graph->LiveRenderer().GetSeriesVisible(2));
    EXPECT_EQ(0, graph->HistoryRenderer().GetSeriesVisible(2));
    EXPECT_EQ(20, store.lowestRead.load()) << "rebuilt from the plot start time";
    win::ProcessPendingMessages();
    // The item lines, and the plot once the rebuild ended; not the scales below the plot.
    const RECT update = view.GetUpdateRect();
    const RECT expected = RectGeometry::UnionOf(graph->ItemLinesRect, graph->PlotRect);
    EXPECT_TRUE(RectGeometry::SameRect(expected, update))
        << update.left << "," << update.top << "," << update.right << "," << update.bottom;

    const POINT grown { Swatch(4).right + 2, Swatch(4).top - 2 };
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, grown))) << "the swatch grown by 3";
    WaitForRebuild();
    EXPECT_EQ(0, graph->ChannelVisible[4]);
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, RightOfSwatch(6))));
    WaitForRebuild();
    EXPECT_EQ(1, graph->ChannelEmphasis[6]);
    EXPECT_EQ(1, graph->ChannelVisible[6]);
}

TEST_F(XyMessages, AnEmphasisedSeriesIsDrawnFivePixelsWide)
{
    graph->ScaleInfos.resize(1);
    for (int i = 0; i < 200; ++i)
        store.records[static_cast<std::size_t>(i)] = { static_cast<double>(i % 100), 50.0 };
    graph->ScaleInfos[0]->YScaleMax = 100;
    Prepare();
    const auto thickness = [this] {
        graph->Paint(&dc, 199, 200, 0);
        const LONG x = (graph->PlotRect.left + graph->PlotRect.right) / 2;
        int count = 0;
        for (LONG y = graph->PlotRect.top; y < graph->PlotRect.bottom; ++y)
            count += image.GetPixel(x, y) == ColorOf(1) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(1, thickness());
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, RightOfSwatch(0))));
    WaitForRebuild();
    EXPECT_EQ(5, thickness());
}

// The graph's pixels against the object above it, after the graph drew over the object's own pixels.
TEST_F(XyMessages, OpaqueObjectsAboveKeepTheirPixelsLinesAndPrintingDoNot)
{
    const RECT coverRect = RECT { 100, 100, 200, 200 };
    struct Case {
        const char* typeName;
        bool printing;
        bool kept;
    };
    const Case cases[] = {
        { "四角形", false, true },
        { "直線", false, false },
        { "四角形", true, false },
    };
    zmotest::PrintingDc printer(image);
    for (const Case& c : cases) {
        cover->SetTypeName(c.typeName);
        win::CDC* target = c.printing ? static_cast<win::CDC*>(&printer) : &dc;
        graph->Prepare(&kMessagesPlace, target);
        WaitForRebuild();
        cover->Prepare(&coverRect, target);
        target->FillSolidRect(&coverRect, kCover);
        graph->Draw(target, nullptr, 0);
        EXPECT_EQ(c.kept, image.GetPixel(150, 150) == kCover) << c.typeName << (c.printing ? " printing" : "");
        EXPECT_EQ(nullptr, graph->ClipRegion.GetSafeHandle()) << "deleted after the draw";
    }
}

TEST_F(XyMessages, APaintThatMissesTheObjectOnlyExtendsTheHistoryPicture)
{
    Prepare();
    const RECT elsewhere { 700, 500, 790, 590 };
    dc.FillSolidRect(&kMessagesPlace, kCover);
    for (int i = 0; i < 5; ++i)
        store.Add(std::vector<double>(kEntries + 1, 70.0), (kNoon + 200 + i) * 1000);
    dc.IntersectClipRect(&elsewhere);
    graph->Draw(&dc, nullptr, 1);
    dc.SelectClipRgn(nullptr);
    for (LONG y = kMessagesPlace.top; y < kMessagesPlace.bottom; y += 7)
        for (LONG x = kMessagesPlace.left; x < kMessagesPlace.right; x += 7)
            ASSERT_EQ(kCover, image.GetPixel(x, y)) << x << "," << y;
    EXPECT_EQ(204, graph->LastDrawnRecord) << "the history picture took the new records";
}

TEST_F(XyMessages, TheXScaleDialogsOkTakesItsFieldsCountsOneEditAndInvalidates)
{
    Prepare();
    graph->xScale = [](CXyObject& edited) {
        edited.XScaleChIdx = 3;
        edited.XScaleMin = -5;
        edited.XScaleMax = 55;
        edited.XAutoScale = 0;
        edited.XGridWidth = 5;
        edited.PixelSize = 9;
        return IDOK;
    };
    HideView();
    RECT labels {};
    graph->XScale.CalcLabelRect(labels);
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(labels))));
    WaitForRebuild();
    EXPECT_EQ(3, graph->XScaleChIdx);
    EXPECT_EQ("T3", graph->XScaleTagNo);
    EXPECT_EQ(-5, graph->XScaleMin);
    EXPECT_EQ(55, graph->XScaleMax);
    EXPECT_EQ(0, graph->XAutoScale);
    EXPECT_EQ(5, graph->XGridWidth);
    EXPECT_EQ(1, graph->PixelSize) << "only the scale's fields";
    EXPECT_EQ(1, view.GetChangeCount());
    win::ProcessPendingMessages();
    const RECT update = view.GetUpdateRect();
    EXPECT_LE(update.left, kMessagesPlace.left);
    EXPECT_GE(update.right, kMessagesPlace.right);

    graph->xScale = [](CXyObject& edited) {
        edited.XScaleMax = 999;
        return IDCANCEL;
    };
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(labels)))) << "used when cancelled";
    EXPECT_EQ(55, graph->XScaleMax);
    EXPECT_EQ(1, view.GetChangeCount());
}

TEST_F(XyMessages, AYScaleSpreadsItsLimitsOverItsChannelsAndTheLinesToTheClickedOne)
{
    graph->ScaleInfos.resize(3);
    graph->ScaleInfos[1]->YScaleMax = 200;
    graph->ScaleInfos[0]->GlidFlag = 1;
    graph->ScaleInfos[1]->GlidFlag = 1;
    Prepare();
    const int shared = graph->ChannelScale.at(0);
    ASSERT_EQ(shared, graph->ChannelScale.at(2)) << "channels 1 and 3 share a scale";
    ASSERT_NE(shared, graph->ChannelScale.at(1));
    std::vector<int> asked;
    graph->yScale = [&asked](int channel, CXySCaleInfo& entry, int several, int type) {
        asked = { channel, several, type };
        entry.YScaleMax = 400;
        entry.YScaleMin = -40;
        entry.YPosMax = 90;
        entry.ScaleAutoDiv = 1;
        entry.ScaleWidth = 20;
        entry.LineColor = RGB(1, 2, 3);
        entry.GlidFlag = 1;
        entry.BasePattern = 7;
        return IDOK;
    };
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(YLabels(static_cast<std::size_t>(shared))))));
    WaitForRebuild();
    EXPECT_EQ((std::vector<int> { 1, 1, 1 }), asked) << "the first channel of the scale, several, per-channel mode";
    for (const std::size_t j : { 0u, 2u }) {
        const CXySCaleInfo& entry = *graph->ScaleInfos[j];
        EXPECT_EQ(400, entry.YScaleMax) << j;
        EXPECT_EQ(-40, entry.YScaleMin) << j;
        EXPECT_EQ(90, entry.YPosMax) << j;
        EXPECT_EQ(1, entry.ScaleAutoDiv) << j;
        EXPECT_EQ(20, entry.ScaleWidth) << j;
    }
    EXPECT_EQ(RGB(1, 2, 3), graph->ScaleInfos[0]->LineColor);
    EXPECT_EQ(1, graph->ScaleInfos[0]->GlidFlag);
    EXPECT_EQ(7, graph->ScaleInfos[0]->BasePattern);
    EXPECT_EQ(ColorOf(3), graph->ScaleInfos[2]->LineColor) << "the line settings only for the clicked channel";
    EXPECT_EQ(0, graph->ScaleInfos[2]->GlidFlag);
    EXPECT_EQ(0, graph->ScaleInfos[2]->BasePattern);
    EXPECT_EQ(1, graph->ScaleInfos[1]->GlidFlag) << "another scale's channel";
    EXPECT_EQ(200, graph->ScaleInfos[1]->YScaleMax);
    EXPECT_EQ(1, view.GetChangeCount());
    EXPECT_EQ(graph->made, graph->freed);
}

TEST_F(XyMessages, ACancelledOrUnusedYScaleChangesNothingAndFreesTheEntry)
{
    graph->ScaleInfos.resize(3);
    Prepare();
    IniFile before;
    graph->Save(before, "Object");
    graph->yScale = [](int, CXySCaleInfo& entry, int, int) {
        entry.YScaleMax = 12345;
        return IDCANCEL;
    };
    const int made = graph->made;
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(YLabels(0)))));
    EXPECT_EQ(made + 1, graph->made);
    EXPECT_EQ(graph->made, graph->freed);
    IniFile after;
    graph->Save(after, "Object");
    EXPECT_EQ(before.GetText(), after.GetText());
    EXPECT_EQ(0, view.GetChangeCount());

    // With the selected channel gone no channel uses the shown scale.
    graph->YScaleType = 2;
    Prepare();
    graph->SelectedChannel = 7;
    bool opened = false;
    graph->yScale = [&opened](int, CXySCaleInfo&, int, int) {
        opened = true;
        return IDOK;
    };
    EXPECT_EQ(FALSE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(YLabels(0)))));
    EXPECT_FALSE(opened);
}

TEST(CXyObjectMessages, WithoutAnOwnerViewNoMessageIsUsed)
{
    CXyObject alone;
    alone.ScaleInfos.push_back(std::make_unique<CXySCaleInfo>());
    for (const UINT message : { UINT(WM_LBUTTONDBLCLK), UINT(WM_COMMAND), UINT(WM_CONTEXTMENU), UINT(0x8400) }) {
        win::MSG msg;
        msg.message = message;
        msg.wParam = 32874;
        EXPECT_EQ(0, alone.OnMessage(&msg)) << message;
    }
}


TEST_F(XyMessages, TheScaleDoubleClicksOpenTheScaleDialogs)
{
    graph->ScaleInfos.resize(2);
    graph->realDialogs = true;
    Prepare();
    ASSERT_EQ(graph->ChannelScale.at(0), graph->ChannelScale.at(1));
    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ("チャネル詳細設定", shown.GetWindowText());
        EXPECT_FALSE(shown.GetDlgItem(IDC_XY_YSCALE_LINE_TYPE)->IsWindowEnabled()) << "for several channels";
        win::testing::SetText(shown, IDC_XY_YSCALE_UPPER, "500");
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(YLabels(0)))));
    WaitForRebuild();
    EXPECT_EQ(500, graph->ScaleInfos[0]->YScaleMax);
    EXPECT_EQ(500, graph->ScaleInfos[1]->YScaleMax);
    EXPECT_EQ(graph->made, graph->freed);

    win::testing::ScriptNextDialog([](win::CDialog& shown) {
        EXPECT_EQ("X軸スケール設定", shown.GetWindowText());
        win::testing::SetText(shown, IDC_XY_XSCALE_UPPER, "80");
        win::testing::Click(shown, IDOK);
    });
    RECT labels {};
    graph->XScale.CalcLabelRect(labels);
    EXPECT_EQ(TRUE, Dispatch(Mouse(WM_LBUTTONDBLCLK, Centre(labels))));
    WaitForRebuild();
    EXPECT_EQ(80, graph->XScaleMax);
    EXPECT_EQ(2, view.GetChangeCount());
}
