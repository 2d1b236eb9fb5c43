#include "RouteFixtures.h"

#include "support/RectCentre.h"
#include "win/controls/CImageList.h"
#include "win/dialogs/CDialog.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/TimerMessages.h"
#include "win/frame/CDialogBar.h"
#include "win/frame/CMenu.h"
#include "win/frame/CStatusBar.h"
#include "win/frame/CToolBar.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowPositions.h"
#include "win/system/Resources.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace zmotest;

namespace {

constexpr UINT kBarResource = 7001;
constexpr UINT kOtherBarResource = 7002;

void RegisterBars()
{
    win::AddToolBarResource(kBarResource, { kViewCommand, ID_SEPARATOR, kFrameCommand, kUnhandledCommand });
    win::AddToolBarResource(kOtherBarResource, { kAppCommand });
    // Three 16 × 16 images; the grey is transparent.
    std::vector<COLORREF> pixels(48 * 16, RGB(192, 192, 192));
    pixels[0] = RGB(255, 0, 0);
    win::AddBitmapResource(kBarResource, 48, 16, pixels);
}

RECT InFrame(const win::CWnd& frame, const win::CWnd& bar)
{
    RECT rect;
    bar.GetWindowRect(&rect);
    frame.ScreenToClient(&rect);
    return rect;
}

void Click(win::CWnd& wnd, POINT at)
{
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(unsigned(at.x), unsigned(at.y)));
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(unsigned(at.x), unsigned(at.y)));
}

class ControlBars : public testing::Test {
protected:
    void SetUp() override
    {
        Trail().clear();
        win::testing::Reset();
        RegisterBars();
        frame = OpenRouteFrame(app);
        ASSERT_NE(nullptr, frame);
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override
    {
        if (app.m_pMainWnd != nullptr)
            app.m_pMainWnd->DestroyWindow();
    }

    void MakeBar(win::CToolBar& bar, UINT resource, UINT id)
    {
        ASSERT_TRUE(bar.CreateEx(
            this->frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, RECT { 3, 3, 3, 3 }, id));
        ASSERT_TRUE(bar.LoadToolBar(resource));
        bar.EnableDocking(CBRS_ALIGN_ANY);
    }

    RouteApp app;
    RouteFrame* frame = nullptr;
};

TEST_F(ControlBars, AToolBarHasItsResourcesButtonsAndImagesAndLabelsMakeEveryButtonAsLargeAsTheWidest)
{
    win::CToolBar bar;
    MakeBar(bar, kBarResource, 7101);
    ASSERT_EQ(4, bar.GetCount());
    EXPECT_EQ(kFrameCommand, bar.GetItemID(2));
    EXPECT_EQ(TBBS_SEPARATOR, bar.GetButtonStyle(1));
    ASSERT_NE(nullptr, bar.GetImageList());
    EXPECT_EQ(3, bar.GetImageList()->GetImageCount());
    EXPECT_EQ(RGB(255, 0, 0), bar.GetImageList()->GetPixel(0, 0, 0));
    EXPECT_EQ(CLR_NONE, bar.GetImageList()->GetPixel(0, 1, 0)) << "grey is transparent";

    bar.SetButtonInfo(1, 111, TBBS_SEPARATOR, 200);
    RECT placeholder;
    bar.GetItemRect(1, &placeholder);
    EXPECT_EQ(200, placeholder.right - placeholder.left);

    const SIZE plain = bar.GetButtonSize();
    bar.SetButtonText(0, "短");
    bar.SetButtonText(2, "とても長いラベル");
    RECT first;
    RECT third;
    bar.GetItemRect(0, &first);
    bar.GetItemRect(2, &third);
    EXPECT_EQ(first.right - first.left, third.right - third.left);
    EXPECT_GT(first.right - first.left, plain.cx);
    EXPECT_GT(first.bottom - first.top, plain.cy);
    bar.GetItemRect(1, &placeholder);
    EXPECT_EQ(first.right, placeholder.left) << "buttons follow each other";
    EXPECT_EQ(placeholder.right, third.left);
    EXPECT_EQ("とても長いラベル", bar.GetButtonText(2));
}

TEST_F(ControlBars, AClickedButtonSendsItsCommandAlongTheRouteAndTheIdlePassGreysUnansweredButtons)
{
    win::CToolBar bar;
    MakeBar(bar, kBarResource, 7101);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->OnIdleUpdateCmdUI();
    EXPECT_EQ(TBBS_CHECKED, bar.GetButtonStyle(2) & (TBBS_CHECKED | TBBS_DISABLED));
    EXPECT_EQ(TBBS_DISABLED, bar.GetButtonStyle(3) & TBBS_DISABLED);
    EXPECT_EQ(0u, bar.GetButtonStyle(0) & TBBS_DISABLED);
    RECT rect;
    for (const int index : { 0, 2, 3 }) {
        bar.GetItemRect(index, &rect);
        Click(bar, zmotest::RectCentre(rect));
    }
    EXPECT_EQ((std::vector<std::string> { "view", "frame" }), Trail()) << "the greyed button sends nothing";
}

TEST_F(ControlBars, AHeldButtonStaysSunkenThroughTheIdlePassUntilItIsLetGo)
{
    win::CToolBar bar;
    MakeBar(bar, kBarResource, 7101);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
    frame->OnIdleUpdateCmdUI();
    ASSERT_EQ(0u, bar.GetButtonStyle(0) & (TBBS_CHECKED | TBBS_DISABLED));
    RECT rect;
    bar.GetItemRect(0, &rect);
    EXPECT_EQ(0, bar.HitTest(zmotest::RectCentre(rect)));
    EXPECT_EQ(-1, bar.HitTest(POINT { -5, -5 }));
    const auto topLeft = [&] {
        bar.UpdateWindow();
        return win::testing::RenderWindow(bar).GetPixel(rect.left, rect.top);
    };
    const COLORREF plain = topLeft();
    ASSERT_TRUE(bar.PressButton(kViewCommand, TRUE));
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar.IsButtonPressed(kViewCommand));
    EXPECT_EQ(win::GetSysColor(COLOR_3DSHADOW), topLeft()) << "drawn sunken";
    EXPECT_FALSE(bar.IsButtonPressed(kFrameCommand));
    bar.PressButton(kViewCommand, FALSE);
    EXPECT_FALSE(bar.IsButtonPressed(kViewCommand));
    EXPECT_EQ(plain, topLeft());
    EXPECT_FALSE(bar.PressButton(9999, TRUE)) << "not a button of the bar";
}

TEST_F(ControlBars, ToolTipsAreTheMenuTextsOfTheCommandsWithoutDecorations)
{
    win::CMenu menu;
    menu.LoadMenu({ { MF_POPUP, 0, "P" }, { MF_STRING, kViewCommand, "表示(&V)...\tCtrl+V" }, { MF_END, 0, "" } });
    frame->SetMenu(&menu);
    win::CToolBar bar;
    MakeBar(bar, kBarResource, 7101);
    bar.SetButtonText(2, "枠");
    EXPECT_EQ("表示(V)", bar.GetToolTipText(0));
    EXPECT_EQ("枠", bar.GetToolTipText(2)) << "without a menu text the label serves";
}

TEST_F(ControlBars, BarsDockInRowsBesideAndBelowEachOtherAndTheViewTakesWhatIsLeftAboveTheStatusBar)
{
    win::CToolBar first;
    win::CToolBar beside;
    win::CToolBar below;
    MakeBar(first, kBarResource, 7101);
    MakeBar(beside, kOtherBarResource, 7102);
    MakeBar(below, kOtherBarResource, 7103);
    win::CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    status.SetIndicators({ ID_SEPARATOR, 101 });
    frame->DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
    RECT a;
    first.GetWindowRect(&a);
    RECT right { a.right - 2, a.top, a.right + 40, a.bottom };
    frame->DockControlBar(&beside, AFX_IDW_DOCKBAR_TOP, &right);
    RECT under { a.left, a.bottom - 2, a.right, a.bottom + 20 };
    frame->DockControlBar(&below, AFX_IDW_DOCKBAR_TOP, &under);

    const RECT r1 = InFrame(*frame, first);
    const RECT r2 = InFrame(*frame, beside);
    const RECT r3 = InFrame(*frame, below);
    EXPECT_EQ(0, r1.left);
    EXPECT_EQ(0, r1.top);
    EXPECT_EQ(r1.right, r2.left) << "beside, in the same row";
    EXPECT_EQ(r1.top, r2.top);
    EXPECT_EQ(r1.bottom, r3.top) << "a new row below";
    EXPECT_EQ(0, r3.left);
    const RECT view = InFrame(*frame, *frame->GetActiveView());
    const RECT bottom = InFrame(*frame, status);
    RECT client;
    frame->GetClientRect(&client);
    EXPECT_EQ(r3.bottom, view.top);
    EXPECT_EQ(bottom.top, view.bottom);
    EXPECT_EQ(client.bottom, bottom.bottom);
    EXPECT_EQ(client.right, bottom.right);

    frame->ShowControlBar(&first, FALSE, FALSE);
    EXPECT_EQ(r1.right - 2, InFrame(*frame, beside).left) << "the others keep the places they were docked at";
    EXPECT_EQ(InFrame(*frame, beside).bottom, InFrame(*frame, below).top) << "the row stays while a bar in it shows";
    frame->ShowControlBar(&below, FALSE, FALSE);
    frame->ShowControlBar(&beside, FALSE, FALSE);
    EXPECT_EQ(0, InFrame(*frame, *frame->GetActiveView()).top);
}

// A bar of dynamic size that answers with the length it was told.
class SizedDialogBar : public win::CDialogBar {
public:
    SIZE CalcDynamicLayout(int length, DWORD mode) override
    {
        modes.push_back(mode);
        return length < 0 ? SIZE { wanted, GetDefaultSize().cy } : GetDefaultSize();
    }
    std::vector<DWORD> modes;
    LONG wanted = 250;
};

TEST_F(ControlBars, ADialogBarTakesItsTemplatesSizeAndADynamicOneAnswersForItsDockedLength)
{
    win::DialogTemplate barTemplate;
    barTemplate.cx = 200;
    barTemplate.cy = 20;
    win::CDialogBar fixed;
    ASSERT_TRUE(fixed.Create(frame, barTemplate, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 7201));
    const SIZE size = fixed.GetDefaultSize();
    EXPECT_GT(size.cx, 200) << "dialog units are wider than pixels";
    EXPECT_GT(size.cy, 20);
    EXPECT_EQ(size.cx, fixed.CalcFixedLayout(FALSE, TRUE).cx);
    const SIZE along = fixed.CalcFixedLayout(TRUE, TRUE);
    EXPECT_EQ(32767, along.cx);
    EXPECT_EQ(size.cy, along.cy);
    const SIZE upright = fixed.CalcFixedLayout(TRUE, FALSE);
    EXPECT_EQ(size.cx, upright.cx);
    EXPECT_EQ(32767, upright.cy);

    SizedDialogBar dynamic;
    ASSERT_TRUE(dynamic.Create(frame, barTemplate, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_SIZE_DYNAMIC, 7202));
    dynamic.EnableDocking(CBRS_ALIGN_BOTTOM);
    frame->DockControlBar(&dynamic, AFX_IDW_DOCKBAR_BOTTOM);
    frame->RecalcLayout();

    ASSERT_FALSE(dynamic.modes.empty());
    EXPECT_EQ(LM_HORZ | LM_HORZDOCK, dynamic.modes.back());
    const RECT placed = InFrame(*frame, dynamic);
    EXPECT_EQ(250, placed.right - placed.left);
    EXPECT_EQ(size.cy, placed.bottom - placed.top);
    EXPECT_EQ(InFrame(*frame, fixed).top, placed.bottom) << "docked above the bar that keeps to the bottom edge";
}

TEST_F(ControlBars, ABarAtASideEdgeStandsUpright)
{
    win::CToolBar bar;
    MakeBar(bar, kBarResource, 7101);
    frame->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    const RECT rect = InFrame(*frame, bar);
    EXPECT_GT(rect.bottom - rect.top, rect.right - rect.left);
    EXPECT_EQ(AFX_IDW_DOCKBAR_LEFT, frame->GetDockSide(&bar));
    EXPECT_EQ(rect.right, InFrame(*frame, *frame->GetActiveView()).left);
}

TEST_F(ControlBars, TheBarStateKeepsVisibilitySideRowAndOrder)
{
    win::CToolBar first;
    win::CToolBar second;
    MakeBar(first, kBarResource, 7101);
    MakeBar(second, kOtherBarResource, 7102);
    frame->DockControlBar(&first, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_BOTTOM);
    frame->ShowControlBar(&first, FALSE, FALSE);
    std::map<std::string, std::string> profile;
    frame->SaveBarState([&profile](const std::string& entry, const std::string& value) { profile[entry] = value; });

    frame->ShowControlBar(&first, TRUE, FALSE);
    frame->DockControlBar(&second, AFX_IDW_DOCKBAR_RIGHT);
    frame->LoadBarState([&profile](const std::string& entry) { return profile[entry]; });
    EXPECT_FALSE(first.IsVisible());
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, frame->GetDockSide(&second));
    RECT client;
    frame->GetClientRect(&client);
    EXPECT_EQ(client.bottom, InFrame(*frame, second).bottom);

    profile["Bar7102"] = "1,12345,0,0";
    frame->LoadBarState([&profile](const std::string& entry) { return profile[entry]; });
    EXPECT_EQ(AFX_IDW_DOCKBAR_BOTTOM, frame->GetDockSide(&second)) << "an unknown side is ignored";
}

TEST_F(ControlBars, StatusPanesStandFromTheRightAndTakeTextAndStateInTheIdlePass)
{
    win::CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    ASSERT_TRUE(status.SetIndicators({ ID_SEPARATOR, kFrameCommand, kRenamedCommand, kUnhandledCommand }));
    frame->RecalcLayout();
    status.SetPaneInfo(1, kFrameCommand, SBPS_POPOUT, 50);
    status.SetPaneInfo(3, kUnhandledCommand, SBPS_NORMAL, 30);
    EXPECT_EQ(2, status.CommandToIndex(kRenamedCommand));
    RECT pane0;
    RECT pane1;
    RECT pane3;
    status.GetItemRect(0, &pane0);
    status.GetItemRect(1, &pane1);
    status.GetItemRect(3, &pane3);
    RECT client;
    status.GetClientRect(&client);
    EXPECT_EQ(client.right, pane3.right);
    EXPECT_EQ(56, pane1.right - pane1.left) << "the width inside its edges";
    EXPECT_LT(pane0.right, pane1.left) << "the first pane stretches up to the others";
    EXPECT_EQ(0, pane0.left);

    status.SetPaneText(3, "そのまま");
    frame->OnIdleUpdateCmdUI();
    EXPECT_EQ("新しい名前", status.GetPaneText(2));
    EXPECT_EQ(0u, status.GetPaneStyle(1) & SBPS_DISABLED);
    EXPECT_EQ(SBPS_POPOUT, status.GetPaneStyle(1) & SBPS_POPOUT);
    EXPECT_EQ("そのまま", status.GetPaneText(3)) << "an unanswered pane keeps its text";
}

// Two fixed panes with texts, on a shown frame.
class StatusPanes : public ControlBars {
protected:
    void SetUp() override
    {
        ControlBars::SetUp();
        ASSERT_TRUE(status.Create(frame));
        ASSERT_TRUE(status.SetIndicators({ ID_SEPARATOR, kFrameCommand, kRenamedCommand }));
        status.SetPaneInfo(1, kFrameCommand, SBPS_NORMAL, 40);
        status.SetPaneInfo(2, kRenamedCommand, SBPS_NORMAL, 60);
        status.SetPaneText(1, "一");
        status.SetPaneText(2, "二");
        frame->ShowWindow(SW_SHOW);
        frame->RecalcLayout();
        win::testing::DrainMessages();
    }

    RECT Pane(int index) const
    {
        RECT rect;
        status.GetItemRect(index, &rect);
        return rect;
    }

    win::CStatusBar status;
};

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(StatusPanes, OnlyAChangedPaneWaitsToBePaintedAgainAndANewWidthTheWholeBar)
{
    enum class Invalid { None, Pane, Bar };
    struct Case {
        const char* what;
        std::function<void()> change;
        Invalid expected;
    };
    const Case cases[] = {
        { "the same text", [&] { status.SetPaneText(1, "一"); }, Invalid::None },
        { "the same width and style", [&] { status.SetPaneInfo(1, kFrameCommand, SBPS_NORMAL, 40); }, Invalid::None },
        { "the same style", [&] { status.SetPaneStyle(1, SBPS_NORMAL); }, Invalid::None },
        { "a text without update", [&] { status.SetPaneText(1, "三", FALSE); }, Invalid::None },
        { "a new text", [&] { status.SetPaneText(1, "四"); }, Invalid::Pane },
        { "a new style", [&] { status.SetPaneStyle(1, SBPS_POPOUT); }, Invalid::Pane },
        { "a new style with the same width", [&] { status.SetPaneInfo(1, kFrameCommand, SBPS_NORMAL, 40); },
            Invalid::Pane },
        { "a new width", [&] { status.SetPaneInfo(1, kFrameCommand, SBPS_NORMAL, 41); }, Invalid::Bar },
    };
    for (const Case& c : cases) {
        status.ValidateRect(nullptr);
        c.change();
        RECT expected {};
        if (c.expected == Invalid::Pane)
            expected = Pane(1);
        else if (c.expected == Invalid::Bar)
            status.GetClientRect(&expected);
        const RECT invalid = status.GetUpdateRect();
        EXPECT_TRUE(SameRect(expected, invalid))
            << c.what << ": " << invalid.left << "," << invalid.top << " " << invalid.right << "," << invalid.bottom;
    }
}

TEST_F(StatusPanes, AnIdlePassWithTheSameAnswersLeavesTheBarPainted)
{
    frame->OnIdleUpdateCmdUI();
    status.ValidateRect(nullptr);
    frame->OnIdleUpdateCmdUI();
    const RECT invalid = status.GetUpdateRect();
    EXPECT_TRUE(SameRect(RECT {}, invalid)) << invalid.left << "," << invalid.right;
}

TEST_F(StatusPanes, ANewTextIsDrawnInItsPaneAloneOverTheFaceColour)
{
    const COLORREF kOld = RGB(255, 0, 0);
    win::Image& shown = status.GetPaintImage();
    ASSERT_FALSE(shown.IsEmpty());
    // Stands for what the screen shows already.
    shown.Fill(Pane(0), kOld);
    shown.Fill(Pane(1), kOld);
    shown.Fill(Pane(2), kOld);
    status.SetPaneText(1, "三三三");
    win::testing::DrainMessages();

    const RECT other = Pane(2);
    EXPECT_EQ(kOld, shown.GetPixel((other.left + other.right) / 2, (other.top + other.bottom) / 2))
        << "an unchanged pane is not drawn again";
    EXPECT_EQ(kOld, shown.GetPixel(Pane(0).left + 1, Pane(0).top + 1));
    const RECT pane = Pane(1);
    const COLORREF face = win::GetSysColor(COLOR_BTNFACE);
    int textPixels = 0;
    int oldPixels = 0;
    for (int y = pane.top; y < pane.bottom; ++y) {
        for (int x = pane.left; x < pane.right; ++x) {
            const COLORREF pixel = shown.GetPixel(x, y);
            const bool inside = y > pane.top && y < pane.bottom - 1 && x > pane.left && x < pane.right - 1;
            textPixels += inside && GetGValue(pixel) < GetGValue(face) / 2 ? 1 : 0;
            oldPixels += pixel == kOld ? 1 : 0;
        }
    }
    EXPECT_EQ(0, oldPixels) << "the pane is drawn whole";
    EXPECT_LT(20, textPixels) << "with its text";
    EXPECT_EQ(face, shown.GetPixel(pane.right - 4, (pane.top + pane.bottom) / 2)) << "on the face colour";
}

TEST_F(StatusPanes, WhileADialogIsModalTheBarsOwnTickKeepsItsPanesCurrent)
{
    constexpr UINT kBarTick = 102;
    status.SendMessage(WM_TIMER, kBarTick, 0);
    EXPECT_EQ("二", status.GetPaneText(2)) << "without a modal window the idle pass updates the panes";

    win::DialogTemplate shape;
    shape.id = 7301;
    shape.caption = "設定";
    shape.fontName = "ＭＳ Ｐゴシック";
    shape.items = { { IDOK, win::ControlKind::PushButton, "OK", win::Cell(0, 0) } };
    win::CDialog dialog(shape, frame);
    std::string duringDialog;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        status.SendMessage(WM_TIMER, kBarTick, 0);
        duringDialog = status.GetPaneText(2);
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ("新しい名前", duringDialog);
}

TEST_F(ControlBars, TheStatusBarCommandOfTheFrameShowsAndHidesItWithItsCheckMark)
{
    win::CStatusBar status;
    ASSERT_TRUE(status.Create(frame));
    win::CCmdUI shown(ID_VIEW_STATUS_BAR);
    frame->UpdateCommandUI(shown);
    EXPECT_EQ(1, shown.GetCheck());
    frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR, 0);
    EXPECT_FALSE(status.IsVisible());
    win::CCmdUI hidden(ID_VIEW_STATUS_BAR);
    frame->UpdateCommandUI(hidden);
    EXPECT_EQ(0, hidden.GetCheck());
}

} // namespace
