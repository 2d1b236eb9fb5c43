// The XY graph in the viewer: the marker of the record at the display point,
// the plot from its picture, printing and the context menu.

#include "objects/xy/CXyObject.h"

#include "XyPageHost.h"
#include "XyPaintHost.h"
#include "objects/xy/XyRecordStore.h"
#include "objects/xy/XySeriesEntry.h"
#include "support/PrintingDc.h"
#include "support/SteppedClock.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"
#include "win/testing/TextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr COLORREF kViewerWhite = RGB(255, 255, 255);
constexpr COLORREF kViewerTrace = RGB(0, 0, 230);
constexpr INT64 kViewerNoon = 1714564800;
constexpr int kRecords = 10;
const RECT kViewerPlace { 10, 10, 610, 410 };

// A loaded file of ten records, X = 10 + 8 i and Y = 50 + i, shown by one graph on the first of two pages.
class XyViewer : public ::testing::Test {
protected:
    XyViewer()
        : app({ "X", "Y" })
        , image(800, 600, kViewerWhite)
        , dc(image)
    {
        app.viewer = true;
        app.measuring = true;
        app.store = &store;
        app.layout = &layout;
        for (int i = 0; i < 2; ++i)
            app.condition.GetChannel(i)->SetDecimals(0);
        for (int i = 0; i < kRecords; ++i)
            store.Add({ 10.0 + 8.0 * i, 50.0 + i }, (kViewerNoon + i) * 1000);
        layout.Pages.emplace_back();
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto object = std::make_unique<CXyObject>();
        graph = object.get();
        graph->SetTypeName(xytest::kTypeName);
        layout.GetPage(0)->AppendObject(std::move(object));
        graph->ScaleInfos.push_back(xytest::SeriesEntry(1, "Y", 100, kViewerTrace));
        graph->XScaleTagNo = "X";
        graph->XScaleMax = 100;
        graph->ItemDataFlag = 1;
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 800, 600 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.OnInitialUpdate();
        graph->Attach(&view, &kViewerPlace, 0);
    }
    ~XyViewer() override
    {
        graph->Rebuild.StopAndWait();
        app.store = nullptr;
        app.layout = nullptr;
    }

    void Prepare(win::CDC& on)
    {
        graph->Prepare(&kViewerPlace, &on);
        EXPECT_TRUE(win::WaitServingSentMessages([this] { return graph->Rebuild.Running.load() == 0; }, 60000));
        graph->Rebuild.StopAndWait();
    }
    // Three pixels above the record's point: the marker's upright arm, which the nearly level trace misses.
    POINT MarkerArm(int record) const
    {
        CXyDraw& plot = graph->LiveRenderer();
        return POINT { plot.ValueToX(10.0 + 8.0 * record), plot.ValueToY(0, 50.0 + record) - 3 };
    }
    static bool Marked(const win::Image& on, POINT at) { return on.GetPixel(at.x, at.y) == kViewerTrace; }
    win::MSG Notice(WPARAM kind, LPARAM point) const
    {
        win::MSG msg;
        msg.hwnd = view.GetSafeHwnd();
        msg.message = CVexa95View::kPageNotice;
        msg.wParam = kind;
        msg.lParam = point;
        return msg;
    }
    void DrawAt(win::CDC& on, INT64 point, BYTE flag)
    {
        DisplayDrawContext context;
        context.DisplayPoint = point;
        graph->Draw(&on, &context, flag);
    }
    bool Drew(const std::string& text) const
    {
        const auto texts = recorder.Texts();
        return std::any_of(texts.begin(), texts.end(), [&](const auto& drawn) { return drawn.text == text; });
    }

    xytest::XyPageHost app;
    xytest::GatedRecordStore store;
    CGraphLayout layout;
    CVexa95View view;
    CXyObject* graph = nullptr;
    win::Image image;
    win::CDC dc;
    win::testing::TextRecorder recorder;
};

} // namespace

// Previous point, next point and a set point each move the marker, drawn at once on the view.
TEST_F(XyViewer, ThePointsNoticesMoveTheMarkerAtOnceOnTheShownPage)
{
    Prepare(dc);
    // Shown once, the view has an image of its client area to draw on.
    win::testing::RenderWindow(view);
    const struct {
        WPARAM kind;
        LPARAM point;
        int current;
    } steps[] = {
        { CVexa95View::kNoticePointForward, 3, 3 },
        { CVexa95View::kNoticePointBack, 2, 2 },
        { CVexa95View::kNoticeSetPoint, 7, 7 },
        { CVexa95View::kNoticeSetPoint, -4, 0 },
    };
    for (const auto& step : steps) {
        view.GetPaintImage().Fill(kViewerWhite);
        win::MSG notice = Notice(step.kind, step.point);
        EXPECT_EQ(0, graph->OnMessage(&notice)) << "the view's own handling goes on";
        EXPECT_EQ(step.current, graph->CurrentRecord) << step.point;
        EXPECT_TRUE(Marked(view.GetPaintImage(), MarkerArm(step.current))) << step.point;
    }

    layout.SetCurrentPage(1);
    view.GetPaintImage().Fill(kViewerWhite);
    win::MSG notice = Notice(CVexa95View::kNoticeSetPoint, 5);
    graph->OnMessage(&notice);
    EXPECT_EQ(5, graph->CurrentRecord);
    EXPECT_FALSE(Marked(view.GetPaintImage(), MarkerArm(5))) << "not drawn while another page is shown";

    app.viewer = false;
    notice.lParam = 8;
    graph->OnMessage(&notice);
    EXPECT_EQ(5, graph->CurrentRecord) << "the measurement program has no display point to follow";
}

// The update draw after a step copies the picture over the old marker and reads the values out at the new point.
TEST_F(XyViewer, AnUpdateDrawRestoresThePictureAndMarksOnlyTheNewPoint)
{
    Prepare(dc);
    DrawAt(dc, 2, 0);
    EXPECT_TRUE(Marked(image, MarkerArm(2)));
    EXPECT_TRUE(Drew("52"));
    recorder.Clear();
    DrawAt(dc, 6, 1);
    EXPECT_EQ(6, graph->CurrentRecord);
    EXPECT_TRUE(Marked(image, MarkerArm(6)));
    EXPECT_FALSE(Marked(image, MarkerArm(2)));
    EXPECT_TRUE(Drew("56"));
    EXPECT_FALSE(Drew("Y")) << "the item list's static texts stay";
}

// Not only the rebuild's window of RedrawPntNum records: every record of the loaded file.
TEST_F(XyViewer, PrintingDrawsEveryStoredRecordAndTheMarker)
{
    graph->RedrawPntNum = 3;
    zmotest::PrintingDc printer(image);
    graph->Prepare(&kViewerPlace, &printer);
    EXPECT_EQ(0, graph->Rebuild.Running.load());
    store.ForgetReads();
    DrawAt(printer, 4, 0);
    EXPECT_EQ(0, store.lowestRead.load());
    EXPECT_EQ(kRecords - 1, store.highestRead.load());
    EXPECT_EQ(nullptr, graph->HistoryBitmap);
    EXPECT_TRUE(Marked(image, MarkerArm(4)));
}

TEST_F(XyViewer, WhileThePictureIsBuiltARedrawShowsTheEmptyPlotAndAfterASecondItsText)
{
    zmotest::SteppedClock clock(kViewerNoon);
    store.open = false;
    graph->Prepare(&kViewerPlace, &dc);
    ASSERT_EQ(1, graph->Rebuild.Running.load());
    for (const int elapsed : { 500, 999, 1200 }) {
        clock.Set(kViewerNoon);
        clock.Sleep(static_cast<DWORD>(elapsed));
        recorder.Clear();
        DrawAt(dc, 0, 0);
        EXPECT_EQ(elapsed > 999, Drew("構築中...")) << elapsed << " ms";
    }
    store.open = true;
    EXPECT_TRUE(win::WaitServingSentMessages([this] { return graph->Rebuild.Running.load() == 0; }, 60000));
    graph->Rebuild.StopAndWait();
}

TEST_F(XyViewer, TheContextMenuHasNoClearCommandNorItsSeparatorAndListsThePages)
{
    Prepare(dc);
    POINT screen { (graph->PlotRect.left + graph->PlotRect.right) / 2, (graph->PlotRect.top + graph->PlotRect.bottom) / 2 };
    view.ClientToScreen(&screen);
    win::MSG menu;
    menu.hwnd = view.GetSafeHwnd();
    menu.message = WM_CONTEXTMENU;
    menu.wParam = reinterpret_cast<WPARAM>(view.GetSafeHwnd());
    menu.lParam = MAKELPARAM(unsigned(screen.x), unsigned(screen.y));
    EXPECT_EQ(TRUE, layout.DispatchMessage(0, &menu, 0));
    ASSERT_EQ(1u, win::testing::PopupMenus().size());
    const std::vector<win::MenuItem>& items = win::testing::PopupMenus()[0].items;
    std::vector<UINT> ids;
    for (const win::MenuItem& item : items)
        ids.push_back(item.id);
    EXPECT_EQ((std::vector<UINT> { items[0].id, 32804, 32784, 32846 }), ids);
    EXPECT_FALSE(items.back().separator);
    ASSERT_NE(nullptr, items[0].popup);
    EXPECT_EQ(2, items[0].popup->GetMenuItemCount()) << "one entry a page";
}
