#include "objects/trend/CTrendV4Object.h"

#include "FakeDataStore.h"
#include "TrendTestApp.h"
#include "app/CEnvironmentSettings.h"
#include "core/TextUtility.h"
#include "model/CHisMsgDat.h"
#include "support/RectCentre.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/DoubleClickTime.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"
#include "win/testing/ToolTips.h"

#include <gtest/gtest.h>

#include <ctime>

using trendtest::FakeDataStore;
using trendtest::TrendTestApp;

namespace {

constexpr int kStart = 1700000000;
const char* const kTags[] = { "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8" };

COLORREF ColorOf(int entry)
{
    return RGB(30 * entry, 200 - 20 * entry, 40);
}

// A trend of eight channels on the first page of the current layout, shown
// in a page view, over 700 records a second apart.
class TrendMessages : public ::testing::Test {
protected:
    TrendMessages()
        : app(0, { std::begin(kTags), std::end(kTags) })
        , image(900, 600)
        , dc(image)
    {
        app.store = &store;
        app.condition.StartTime = kStart;
        app.layout = &layout;
        for (int i = 0; i < 700; ++i)
            store.Add(kStart + i, 0, { 10, 20, 30, 40, 50, 60, 70, 80 });
        layout.Pages.emplace_back();
        layout.SetCurrentPage(0);
        auto object = std::make_unique<CTrendV4Object>();
        trend = object.get();
        layout.GetPage(0)->AppendObject(std::move(object));
        trend->SetTypeName("トレンドグラフ");
        for (int i = 0; i < 8; ++i) {
            CTrendV4ScaleInfo entry;
            entry.TagNo = kTags[i];
            entry.YScaleMin = 0;
            entry.YScaleMax = 100;
            entry.LineColor = ColorOf(i);
            trend->ScaleInfos.push_back(entry);
        }
        EXPECT_TRUE(view.Create("view", WS_OVERLAPPED, RECT { 0, 0, 900, 600 }, nullptr));
        view.ShowWindow(SW_SHOW);
        view.OnInitialUpdate();
        trend->Attach(&view, &kPlace, 0);
    }
    ~TrendMessages() override
    {
        win::testing::HideToolTip();
        app.layout = nullptr;
    }

    void Prepare()
    {
        trend->Prepare(&kPlace, &dc);
        trend->ShowChildWindows(1);
        trend->Draw(&dc, nullptr, CTrendV4Object::kPaintWhole);
    }
    // A mouse record as the view offers it: lParam the page point, the cursor in screen coordinates.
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
    win::MSG Wheel(int delta, POINT page)
    {
        win::MSG msg = Mouse(WM_MOUSEWHEEL, page, MAKEWPARAM(0, unsigned(short(delta))));
        msg.lParam = MAKELPARAM(unsigned(msg.pt.x), unsigned(msg.pt.y));
        return msg;
    }
    win::MSG Tick()
    {
        win::MSG msg;
        msg.message = WM_TIMER;
        msg.wParam = CVexa95View::kViewTimerId;
        return msg;
    }
    int Send(win::MSG msg) { return trend->OnMessage(&msg); }
    // The entry's row, shifted by the spin position.
    RECT Row(int entry) const
    {
        RECT row = trend->ItemRowRects.at(entry);
        const LONG shift = static_cast<LONG>(trend->ItemSpin().GetPos32() * trend->ItemRowPitch);
        row.top -= shift;
        row.bottom -= shift;
        return row;
    }
    POINT Mark(int entry) const { return zmotest::RectCentre(Row(entry)); }
    POINT RightOfMark(int entry) const
    {
        const RECT row = Row(entry);
        return POINT { row.right + 20, (row.top + row.bottom) / 2 };
    }
    void AddMessage(int offset, const std::string& text)
    {
        auto message = std::make_unique<CHisMsgDat>();
        message->TimeMil = static_cast<INT64>(kStart + offset) * 1000;
        message->Message = text;
        app.Header().HisMsg.Add(std::move(message));
    }
    POINT BoxOf(int offset) const
    {
        return zmotest::RectCentre(trend->MessageLayer().MarkerRects.at(static_cast<INT64>(kStart + offset) * 1000));
    }

    static constexpr RECT kPlace { 10, 10, 710, 260 };
    TrendTestApp app;
    FakeDataStore store;
    CGraphLayout layout;
    CVexa95View view;
    win::Image image;
    win::CDC dc;
    CTrendV4Object* trend = nullptr;
};

} // namespace

TEST_F(TrendMessages, WithoutEntriesTheSpinAndWheelAreIgnoredButTheScrollBarAndDoubleClicksWork)
{
    trend->ScaleInfos.clear();
    Prepare();
    ASSERT_NE(nullptr, trend->ItemSpin().GetSafeHwnd());
    win::MSG spin;
    spin.message = WM_VSCROLL;
    spin.hwnd = trend->ItemSpin().GetSafeHwnd();
    EXPECT_EQ(0, Send(spin));
    EXPECT_EQ(0, Send(Wheel(120, zmotest::RectCentre(trend->ItemAreaRect))));

    ASSERT_GT(trend->ScrollMax, 0);
    win::MSG bar;
    bar.message = WM_HSCROLL;
    bar.hwnd = trend->TimeScrollBar().GetSafeHwnd();
    bar.wParam = SB_LINEUP;
    EXPECT_EQ(1, Send(bar));
    EXPECT_EQ(kStart, trend->PauseBaseTime);
    EXPECT_EQ(trend->ScrollMax - 1, trend->ScrollPos);

    RECT labels {};
    trend->TimeScale.CalcLabelRect(labels);
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, zmotest::RectCentre(labels))));
}

TEST_F(TrendMessages, TheWheelOverTheItemTableStepsTheRowsAndIsConsumedAtTheFirstRow)
{
    Prepare();
    ASSERT_LT(trend->ItemRowsVisible, 8);
    const POINT over = zmotest::RectCentre(trend->ItemAreaRect);
    EXPECT_EQ(1, Send(Wheel(120, over)));
    EXPECT_EQ(0, trend->ItemSpin().GetPos32()) << "kept at the first row";
    EXPECT_EQ(1, Send(Wheel(-120, over)));
    EXPECT_EQ(1, trend->ItemSpin().GetPos32());
    for (int i = 0; i < 10; ++i)
        Send(Wheel(-120, over));
    EXPECT_EQ(8 - trend->ItemRowsVisible, trend->ItemSpin().GetPos32()) << "no further than the last row";
    EXPECT_EQ(0, Send(Wheel(-120, zmotest::RectCentre(trend->PlotRect)))) << "not over the items";

    layout.Pages.emplace_back();
    layout.SetCurrentPage(1);
    EXPECT_EQ(0, Send(Wheel(120, over))) << "another page is shown";
}

TEST_F(TrendMessages, ASingleClickSwitchesTheShownScaleOnlyAfterTheDoubleClickTime)
{
    trend->YScaleType = 2;
    Prepare();
    const int ticks = static_cast<int>(win::GetDoubleClickTime()) / 100;
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDOWN, RightOfMark(2))));
    EXPECT_EQ(1, trend->ClickPending);
    EXPECT_EQ(2, trend->ClickedScale);
    for (int i = 0; i < ticks; ++i)
        EXPECT_EQ(0, Send(Tick())) << "within the double-click time the tick goes on";
    EXPECT_EQ(0, trend->SelectedScale);
    EXPECT_EQ(1, Send(Tick()));
    EXPECT_EQ(2, trend->SelectedScale);
    EXPECT_EQ(0, trend->ClickPending);
    EXPECT_EQ(0, Send(Tick())) << "nothing pending";
}

TEST_F(TrendMessages, DoubleClicksToggleVisibilityOnTheMarkAndBoldnessRightOfItAndSwitchNothing)
{
    trend->YScaleType = 2;
    Prepare();
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDOWN, Mark(1))));
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, Mark(1))));
    EXPECT_EQ(0, trend->TraceShown[1]);
    EXPECT_EQ(0, trend->ClickPending);
    EXPECT_EQ(-1, trend->ClickedScale);
    for (int i = 0; i < 20; ++i)
        Send(Tick());
    EXPECT_EQ(0, trend->SelectedScale) << "a double click switches no scale";

    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, RightOfMark(3))));
    EXPECT_EQ(1, trend->TraceBold[3]);
    EXPECT_EQ(1, trend->TraceShown[3]);
    const RECT mark = Row(4);
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, POINT { mark.left + 1, mark.top - 2 }))) << "the mark grown by 3";
    EXPECT_EQ(0, trend->TraceShown[4]);

    EXPECT_EQ(0, Send(Mouse(WM_LBUTTONDOWN, RightOfMark(1)))) << "a hidden trace's row selects nothing";
    EXPECT_EQ(-1, trend->ClickedScale);
    EXPECT_EQ(0, trend->ClickPending);
}

TEST_F(TrendMessages, RowsAreFoundShiftedByTheSpinPosition)
{
    Prepare();
    trend->ItemSpin().SetPos32(2);
    const POINT firstShownRow = zmotest::RectCentre(trend->ItemRowRects.at(0));
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, firstShownRow)));
    EXPECT_EQ(0, trend->TraceShown[2]) << "the row at the top shows the third entry";
    EXPECT_EQ(1, trend->TraceShown[0]);
}

TEST_F(TrendMessages, HoveringOverABoxTipsTheLaterTextOfItsTime)
{
    AddMessage(400, "最初");
    AddMessage(400, "二番目");
    Prepare();
    ASSERT_EQ(1u, trend->MessageLayer().MarkerRects.size());
    EXPECT_EQ(1, Send(Mouse(WM_MOUSEMOVE, BoxOf(400))));
    char clock[16] = {};
    const std::tm local = LocalTimeOf(kStart + 400);
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    const std::string expected = std::string(clock) + "\n二番目";
    EXPECT_EQ(expected, view.GetToolTipText());
    EXPECT_EQ(expected, win::testing::ShownToolTipText());
    EXPECT_EQ(0, Send(Mouse(WM_MOUSEMOVE, zmotest::RectCentre(trend->PlotRect)))) << "no box";

    trend->KeikaDispFlag = 1;
    app.Header().Interval = 500;
    EXPECT_EQ(1, Send(Mouse(WM_MOUSEMOVE, BoxOf(400))));
    EXPECT_EQ("0:06:40.000\n二番目", view.GetToolTipText()) << "elapsed since the start";
}

TEST_F(TrendMessages, ADoubleClickOnABoxEditsItsFirstEntryAndRedrawsTheMarkers)
{
    AddMessage(200, "前");
    AddMessage(400, "最初");
    AddMessage(400, "二番目");
    Prepare();
    app.editMessage = [this](int) {
        AddMessage(500, "追加");
        return TRUE;
    };
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, BoxOf(400))));
    EXPECT_EQ(std::vector<int> { 1 }, app.editedMessages);
    EXPECT_EQ(1u, trend->MessageLayer().MarkerRects.count(static_cast<INT64>(kStart + 500) * 1000))
        << "the markers were drawn again";

    app.editMessage = nullptr;
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, BoxOf(200)))) << "handled when nothing changed";
    EXPECT_EQ((std::vector<int> { 1, 0 }), app.editedMessages);
}

TEST_F(TrendMessages, TheScaleDoubleClickFindsItsTargetAndNoneInFullScreen)
{
    trend->ScaleInfos[2].YScaleMax = 500;
    Prepare();
    RECT labels {};
    trend->TimeScale.CalcLabelRect(labels);
    EXPECT_EQ(CTrendV4Object::ScaleTarget::kTimeAxis, trend->FindScaleTarget(zmotest::RectCentre(labels)).kind);

    const int column = trend->EntryScale.at(2);
    ASSERT_NE(column, trend->EntryScale.at(0));
    trend->YScales.at(column).CalcLabelRect(labels);
    CTrendV4Object::ScaleTarget target = trend->FindScaleTarget(zmotest::RectCentre(labels));
    EXPECT_EQ(CTrendV4Object::ScaleTarget::kYScale, target.kind);
    EXPECT_EQ(column, target.column);
    EXPECT_EQ(2, target.entry) << "the first entry of that column";
    trend->YScales.at(trend->EntryScale.at(0)).CalcLabelRect(labels);
    EXPECT_EQ(0, trend->FindScaleTarget(zmotest::RectCentre(labels)).entry);

    trend->YScaleType = 2;
    trend->SelectedScale = 5;
    Prepare();
    trend->YScales.at(trend->EntryScale.at(5)).CalcLabelRect(labels);
    target = trend->FindScaleTarget(zmotest::RectCentre(labels));
    EXPECT_EQ(5, target.entry) << "the selected entry";
    EXPECT_EQ(CTrendV4Object::ScaleTarget::kNone, trend->FindScaleTarget(zmotest::RectCentre(trend->PlotRect)).kind);

    win::testing::ScriptNextDialog([](win::CDialog& shown) { win::testing::Click(shown, IDCANCEL); });
    EXPECT_EQ(1, Send(Mouse(WM_LBUTTONDBLCLK, zmotest::RectCentre(labels))));
    app.Settings().WindowStyle = 0x10000000;
    EXPECT_EQ(0, Send(Mouse(WM_LBUTTONDBLCLK, zmotest::RectCentre(labels)))) << "full screen opens nothing";
    app.Settings().WindowStyle = 0;
}

TEST_F(TrendMessages, PrivateMessagesAnswerZeroSoOtherObjectsSeeThem)
{
    AddMessage(400, "最初");
    Prepare();
    win::MSG refresh;
    refresh.message = CTrendV4Object::kRefreshMessagesMessage;
    AddMessage(450, "新しい");
    EXPECT_EQ(0, Send(refresh));
    EXPECT_EQ(1u, trend->MessageLayer().MarkerRects.count(static_cast<INT64>(kStart + 450) * 1000));

    win::MSG width;
    width.message = CTrendV4Object::kSetTimeWidthMessage;
    width.lParam = 1200;
    EXPECT_EQ(0, Send(width));
    EXPECT_EQ(1200, trend->XTimeWidth);
}

TEST_F(TrendMessages, TheViewOffersTheSpinAndTheTimeBarToTheTrend)
{
    app.SetMeasuring(TRUE);
    Prepare();
    view.Invalidate(FALSE);
    win::testing::DrainMessages();
    ASSERT_GT(view.GetPaintImage().Width(), 0);
    trend->ItemSpin().Step(-1);
    EXPECT_EQ(1, trend->ItemSpin().GetPos32());
    const POINT top = zmotest::RectCentre(trend->ItemRowRects.at(0));
    EXPECT_EQ(ColorOf(1), view.GetPaintImage().GetPixel(top.x, top.y)) << "the rows redrawn one further";

    const int end = trend->ScrollPos;
    ASSERT_GT(end, 0);
    win::testing::ScrollBarAction(trend->TimeScrollBar(), SB_CTL, SB_LINEUP);
    EXPECT_EQ(end - 1, trend->ScrollPos);
    EXPECT_EQ(kStart, trend->PauseBaseTime);
    EXPECT_EQ(0, layout.GetCurrentObject(0)) << "the trend became the current object";
    app.SetMeasuring(FALSE);
}
