#include "ObjectEditingFixture.h"

#include "win/kernel/Cursor.h"
#include "win/kernel/MouseMessages.h"

namespace {

using namespace objectediting;

class ViewObjectInsert : public ObjectEditing {
protected:
    // A click on the data object bar's button of the command, as the user gives it.
    void ClickBarButton(UINT id)
    {
        win::CToolBar* bar = frame->GetObjectBar();
        RECT rect;
        bar->GetItemRect(bar->CommandToIndex(id), &rect);
        const int x = (rect.left + rect.right) / 2;
        const int y = (rect.top + rect.bottom) / 2;
        win::testing::SendMouse(*bar, WM_LBUTTONDOWN, x, y, MK_LBUTTON);
        win::testing::SendMouse(*bar, WM_LBUTTONUP, x, y);
        win::testing::PumpMessages(10);
    }
    bool Held(UINT id) { return frame->GetObjectBar()->IsButtonPressed(id) != FALSE; }
};

TEST_F(ViewObjectInsert, CommandStatesFollowTheModeAndTheStartupScreenAndTwoAreAlwaysEnabled)
{
    struct Row {
        UINT id;
        int outside;
        int running;
        int startup;
    };
    const Row rows[] = {
        { 32809, 0, 1, 0 },
        { 32810, 0, 1, 0 },
        { 32811, 0, 1, 0 },
        { 32812, 0, 1, 0 },
        { 32813, 0, 1, 0 },
        { 32814, 0, 1, 0 },
        { 32815, 0, 1, 0 },
        { 32816, 0, 1, 1 },
        { 32817, 0, 1, 1 },
        { 32818, 0, 1, 1 },
        { 32819, 0, 1, 1 },
        { 32820, 0, 1, 1 },
        { 32821, 0, 1, 1 },
        { 32822, 0, 1, 1 },
        { 32823, 0, 1, 1 },
        { 32880, 0, 1, 1 },
        { 32876, 1, 1, 1 },
        { 32886, 1, 1, 1 },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.outside, State(row.id)) << row.id;
    app.SetLayoutChangeMode(TRUE);
    for (const Row& row : rows)
        EXPECT_EQ(row.running, State(row.id)) << row.id;
    app.RuntimeFlags().BootLayoutEdited = TRUE;
    for (const Row& row : rows)
        EXPECT_EQ(row.startup, State(row.id)) << row.id;
    app.RuntimeFlags().BootLayoutEdited = FALSE;
}

TEST_F(ViewObjectInsert, EachCommandWaitsForItsObjectsTypeAndTrackingKind)
{
    struct Row {
        UINT id;
        const char* type;
        int kind;
    };
    const Row rows[] = {
        { 32809, "トレンドグラフ", 1 },
        { 32810, "相関グラフ", 1 },
        { 32811, "単一棒グラフ", 1 },
        { 32812, "複数棒グラフ", 1 },
        { 32813, "瞬時値", 1 },
        { 32814, "瞬時値一覧", 1 },
        { 32815, "メーター２", 1 },
        { 32816, "ビットマップ", 1 },
        { 32817, "アニメーション表示", 1 },
        { 32818, "テキスト", 1 },
        { 32819, "内部情報", 1 },
        { 32820, "直線", 2 },
        { 32821, "四角", 1 },
        { 32822, "丸", 3 },
        { 32823, "ボタン", 1 },
        { 32880, "モリエル線図", 1 },
        { 32876, "FAM3一括ワード書き込み", 1 },
        { 32886, "UTSP値書き込み", 1 },
    };
    Edit();
    for (const Row& row : rows) {
        Command(row.id);
        EXPECT_EQ(row.kind, view->GetInsertKind()) << row.id;
        EXPECT_EQ(row.type, view->GetInsertTypeName()) << row.id;
    }
    EXPECT_EQ(0, State(CVexa95View::kLayoutModeCommand)) << "the mode stays while an insertion waits";
}

TEST_F(ViewObjectInsert, TheBarsButtonIsHeldUntilTheObjectIsPlacedAndAnotherButtonTakesOver)
{
    Edit();
    ASSERT_TRUE(frame->GetObjectBar()->IsWindowVisible());
    ClickBarButton(32809);
    EXPECT_EQ(1, view->GetInsertKind());
    EXPECT_EQ(32809, view->GetInsertCommand());
    EXPECT_TRUE(Held(32809));
    frame->OnIdleUpdateCmdUI();
    EXPECT_TRUE(Held(32809)) << "the idle pass keeps it down";

    ClickBarButton(32820);
    EXPECT_EQ(2, view->GetInsertKind());
    EXPECT_EQ(kLine, view->GetInsertTypeName());
    EXPECT_FALSE(Held(32809));
    EXPECT_TRUE(Held(32820));

    StandIn::Answer = [](StandIn&) { return TRUE; };
    Drag(200, 200, 100, 150);
    ASSERT_EQ(1, Count());
    EXPECT_EQ("200,200,100,150", Rect(0)) << "a line keeps the direction it was drawn in";
    EXPECT_EQ(0, view->GetInsertKind());
    EXPECT_EQ(-1, view->GetInsertCommand());
    EXPECT_FALSE(Held(32820));
}

TEST_F(ViewObjectInsert, ChangingPageOrLeavingTheModeEndsAWaitingInsertionAndLetsItsButtonGo)
{
    Edit();
    ClickBarButton(32809);
    ASSERT_TRUE(Held(32809));
    view->SendMessage(CVexa95View::kPageNotice, CVexa95View::kNoticePageChanged, 0);
    EXPECT_EQ(0, view->GetInsertKind());
    EXPECT_FALSE(Held(32809)) << "the mode entered again for the new page";

    ClickBarButton(32820);
    ASSERT_TRUE(Held(32820));
    view->LeaveLayoutMode();
    EXPECT_FALSE(view->IsInsertPending());
    EXPECT_FALSE(Held(32820));
}

TEST_F(ViewObjectInsert, ChosenFromTheMenuNoButtonIsHeld)
{
    Edit();
    win::testing::SendMouse(*view, WM_MOUSEMOVE, 30, 30);
    Command(32821);
    EXPECT_EQ(1, view->GetInsertKind());
    EXPECT_EQ(-1, view->GetInsertCommand());
    for (int i = 0; i < frame->GetObjectBar()->GetCount(); ++i)
        EXPECT_FALSE(Held(frame->GetObjectBar()->GetItemID(i))) << i;
}

TEST_F(ViewObjectInsert, WhileAnInsertionWaitsTheMouseShowsTheInsertCursor)
{
    Edit();
    const win::HCURSOR cross = win::LoadStandardCursor(win::IDC_CROSS);
    ASSERT_EQ(cross, view->GetInsertCursor());
    Command(32821);
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    EXPECT_TRUE(Mouse(WM_MOUSEMOVE, 40, 40));
    EXPECT_EQ(cross, win::GetCursor());
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    EXPECT_EQ(TRUE, view->SendMessage(WM_SETCURSOR, WPARAM(view->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(cross, win::GetCursor());
}

TEST_F(ViewObjectInsert, ThePlacedObjectTakesTheBandAndItsSettingsDecideWhetherItStays)
{
    struct Row {
        UINT command;
        POINT from;
        POINT to;
        BOOL confirmed;
        const char* rect;
    };
    const Row rows[] = {
        { 32821, { 50, 60 }, { 150, 120 }, TRUE, "50,60,150,120" },
        { 32822, { 150, 120 }, { 50, 60 }, TRUE, "50,60,150,120" },
        { 32820, { 150, 120 }, { 50, 60 }, TRUE, "150,120,50,60" },
        { 32809, { 50, 60 }, { 150, 120 }, FALSE, nullptr },
        { 32821, { 50, 60 }, { 55, 64 }, TRUE, nullptr },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        view->LeaveLayoutMode();
        Layout().Pages.clear();
        Layout().SetCurrentPage(0);
        Place(kMeter, RECT { 300, 300, 400, 400 });
        Select({ 0 });
        Layout().UndoList.clear();
        view->SetLayoutChanged(FALSE);
        StandIn::Opened.clear();
        Edit();
        view->ShrinkSteps().push_back(CDisplayObjectPageInfo());
        StandIn::Answer = [&row](StandIn&) { return row.confirmed; };
        Command(row.command);
        Settle();
        Drag(row.from.x, row.from.y, row.to.x, row.to.y);

        EXPECT_EQ(0, view->GetInsertKind()) << "the insertion ends in every case";
        EXPECT_EQ(1u, Layout().UndoList.size()) << "one snapshot, none for the settings";
        if (row.rect == nullptr) {
            EXPECT_EQ(1, Count()) << "nothing stays";
            continue;
        }
        ASSERT_EQ(2, Count());
        EXPECT_EQ(row.rect, Rect(1));
        ASSERT_EQ(1u, StandIn::Opened.size());
        EXPECT_EQ(&Object(1), StandIn::Opened[0].object);
        EXPECT_NE(0, StandIn::Opened[0].mode) << "the dialog keeps no snapshot of its own";
        EXPECT_EQ(1, Layout().GetCurrentObject(0));
        EXPECT_TRUE(Selected(1));
        EXPECT_FALSE(Selected(0)) << "the earlier selection is cleared";
        EXPECT_EQ(view, Object(1).GetOwnerView());
        EXPECT_EQ(1, view->GetChangeCount());
        EXPECT_TRUE(view->ShrinkSteps().empty());
    }
}

TEST_F(ViewObjectInsert, CancellingTheSettingsOfANewlyDrawnObjectRemovesIt)
{
    Edit();
    Place(kBox, RECT { 10, 10, 40, 40 });
    Command(32809);
    Settle();
    Drag(100, 100, 250, 200);
    ASSERT_EQ(1u, StandIn::Opened.size()) << "its settings were opened";
    EXPECT_EQ(1, Count());
    EXPECT_EQ("10,10,40,40", Rect(0));
    EXPECT_EQ(-1, Layout().GetCurrentObject(0));
    RECT repaint = view->GetUpdateRect();
    EXPECT_LE(repaint.left, 94);
    EXPECT_LE(repaint.top, 94);
    EXPECT_GE(repaint.right, 256);
    EXPECT_GE(repaint.bottom, 206) << "the band's area, with room for its frame";
}

} // namespace
