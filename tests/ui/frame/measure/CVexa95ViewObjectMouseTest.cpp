/*
 * Sends mouse presses, drags and double clicks to the view in layout-change mode and checks what
 * they do to selection, position, locks, undo snapshots and the change count. SetUp places three
 * boxes at indices 0, 1 and 2, and the coordinates in the tests are chosen against those
 * rectangles. The view ignores a press while part of it still waits for repainting, so the tests
 * call Settle between actions that leave it dirty. UndoList and GetChangeCount show whether an
 * action counted as an edit, as selecting alone must not.
 */
#include "ObjectEditingFixture.h"

#include "ui/frame/CPageSetDlg.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"

namespace {

using namespace objectediting;

class ViewLayoutMouse : public ObjectEditing {
protected:
    void SetUp() override
    {
        ObjectEditing::SetUp();
        Edit();
        Place(kBox, RECT { 10, 10, 60, 60 });
        Place(kBox, RECT { 100, 10, 150, 60 });
        Place(kBox, RECT { 300, 300, 350, 350 });
        Settle();
    }
    // The centre of a tracker handle of the object, in client coordinates.
    POINT Handle(int index, int hit)
    {
        // The tracker is built from the object's DrawRect at the time of the call, so a point
        // fetched before a move or resize no longer lies on the handle. Fetch it again after each
        // change.
        CRectTracker2 tracker(Layout().GetObject(0, index)->DrawRect, 18, 0);
        const RECT r = tracker.GetHandleRect(hit);
        return POINT { (r.left + r.right) / 2, (r.top + r.bottom) / 2 };
    }
};

TEST_F(ViewLayoutMouse, AClickWhileARepaintIsPendingIsIgnored)
{
    // The waiting corner is far from the click at (30, 30): a pending repaint anywhere in the view
    // blocks the press, not just one under the mouse.
    const RECT waiting { 0, 0, 5, 5 };
    view->InvalidateRect(&waiting, TRUE);
    Click(30, 30);
    EXPECT_FALSE(Selected(0));
    EXPECT_EQ(-1, Layout().GetCurrentObject(0));
    // Drops input left over from the ignored click, so that the second click is judged by itself.
    win::testing::ClearQueuedInput();
    Settle();
    Click(30, 30);
    EXPECT_TRUE(Selected(0));
    EXPECT_EQ(0, Layout().GetCurrentObject(0));
}

TEST_F(ViewLayoutMouse, AClickSelectsShiftAddsAndABandOnEmptyGroundSelectsWhatLiesInside)
{
    Click(30, 30);
    EXPECT_TRUE(Selected(0));
    Settle();
    {
        // The keys count as held while this object lives, so the inner braces release Shift before
        // the next click, which has to act as a plain one.
        win::testing::HeldKeys shift { VK_SHIFT };
        Click(120, 30);
    }
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(Selected(1));
    Settle();
    Click(250, 250);
    EXPECT_FALSE(Selected(0)) << "a click on empty ground clears the selection";
    EXPECT_FALSE(Selected(1));
    Settle();
    // The band is pulled from bottom right to top left and still covers 5..200 by 5..100. Boxes 0
    // and 1 end at 150 and 60 and lie inside; box 2 starts at 300 and does not.
    Drag(200, 100, 5, 5);
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(2));
    EXPECT_EQ(0, view->GetChangeCount()) << "selecting changes nothing";
    EXPECT_TRUE(Layout().UndoList.empty());
}

TEST_F(ViewLayoutMouse, APressOnAnObjectsChildWindowCountsAtItsPlaceInTheView)
{
    view->SetScrollSizes(SIZE { 3000, 3000 });
    // With a scroll offset, child, view and page coordinates all differ. The press at (10, 10) in
    // the child at (200, 200) is (210, 210) in the view and (210, 310) on the page, inside object
    // 3, which spans 190..300 by 290..400.
    view->SetScrollPos(SB_VERT, 100);
    Place(kBox, RECT { 190, 290, 300, 400 });
    win::CWnd child;
    ASSERT_TRUE(child.Create("", WS_CHILD | WS_VISIBLE, RECT { 200, 200, 250, 250 }, view, 999));
    Settle();
    // The release is queued before the press is handed over, so it is already waiting when the
    // press is handled.
    win::testing::QueueMouse(child, WM_LBUTTONUP, 10, 10);
    win::MSG msg;
    msg.hwnd = child.GetSafeHwnd();
    msg.message = WM_LBUTTONDOWN;
    msg.wParam = MK_LBUTTON;
    msg.lParam = MAKELPARAM(10, 10);
    EXPECT_TRUE(view->PreTranslateMessage(&msg));
    EXPECT_EQ(3, Layout().GetCurrentObject(0)) << "(210, 210) in the view is (210, 310) on the page";
    EXPECT_TRUE(Selected(3));

    view->LeaveLayoutMode();
    // Measuring with display point 0 set is what lets a double click open settings outside the
    // mode. The empty result for the child's message therefore comes from the child being left
    // alone, as the same point sent to the view opens object 3.
    app.SetMeasuring(TRUE);
    view->SendMessage(CVexa95View::kPageNotice, CVexa95View::kNoticeSetPoint, 0);
    msg.message = WM_LBUTTONDBLCLK;
    view->PreTranslateMessage(&msg);
    EXPECT_TRUE(StandIn::Opened.empty()) << "outside the mode a child window's double click is its own";
    Mouse(WM_LBUTTONDBLCLK, 210, 210);
    ASSERT_EQ(1u, StandIn::Opened.size());
    EXPECT_EQ(&Object(3), StandIn::Opened[0].object);
}

TEST_F(ViewLayoutMouse, ADragMovesOrResizesTheObjectAndSeveralSelectedMoveTogetherEachWithOneSnapshot)
{
    // A leftover shrink step makes the clearing visible: an edit has to drop these steps.
    view->ShrinkSteps().push_back(CDisplayObjectPageInfo());
    // The drag moves by (20, 15), so 10,10,60,60 becomes 30,25,80,75. It also leaves the object
    // selected alone, which the resize below relies on.
    Drag(30, 30, 50, 45);
    EXPECT_EQ("30,25,80,75", Rect(0));
    EXPECT_EQ(1u, Layout().UndoList.size());
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(view->ShrinkSteps().empty());

    Settle();
    const POINT corner = Handle(0, CRectTracker2::kHitBottomRight);
    // Only the dragged corner follows: right 80 + 20 = 100 and bottom 75 + 15 = 90, while left and
    // top stay at 30 and 25.
    Drag(corner.x, corner.y, corner.x + 20, corner.y + 15);
    EXPECT_EQ("30,25,100,90", Rect(0)) << "a lone object is resized by its handle";
    EXPECT_EQ(2u, Layout().UndoList.size());

    Select({ 0, 1 });
    Settle();
    // The drag starts on object 1 but moves both selected objects by (10, 20). Together they add
    // one snapshot and one change, giving three of each after three drags.
    Drag(120, 30, 130, 50);
    EXPECT_EQ("40,45,110,110", Rect(0));
    EXPECT_EQ("110,30,160,80", Rect(1));
    EXPECT_EQ("300,300,350,350", Rect(2));
    EXPECT_EQ(3u, Layout().UndoList.size());
    EXPECT_EQ(3, view->GetChangeCount());
}

TEST_F(ViewLayoutMouse, LockedObjectsAreNotMovedResizedOrSetUp)
{
    // The answer would alter the object and report acceptance, so settings that opened despite the
    // lock would show up in the change count.
    StandIn::Answer = [](StandIn& object) {
        object.Colour = 5;
        return TRUE;
    };
    Layout().LockObject(0, 0);
    Drag(30, 30, 50, 45);
    EXPECT_EQ("10,10,60,60", Rect(0));
    Settle();
    const POINT corner = Handle(0, CRectTracker2::kHitBottomRight);
    Drag(corner.x, corner.y, corner.x + 20, corner.y + 15);
    EXPECT_EQ("10,10,60,60", Rect(0));
    Settle();
    DoubleClick(30, 30);
    Command(CVexa95View::kObjectSettingsCommand);
    EXPECT_TRUE(StandIn::Opened.empty());
    EXPECT_EQ(0, State(CVexa95View::kObjectSettingsCommand));
    EXPECT_EQ(0, view->GetChangeCount());
    EXPECT_TRUE(Layout().UndoList.empty());

    Select({ 1, 0 });
    Settle();
    // The drag starts on the unlocked object 1. A lock in the selection holds back its own object
    // without stopping the rest.
    Drag(120, 30, 130, 50);
    EXPECT_EQ("110,30,160,80", Rect(1)) << "the unlocked one moves";
    EXPECT_EQ("10,10,60,60", Rect(0)) << "the locked one stays";
}

TEST_F(ViewLayoutMouse, ShiftCtrlDoubleClickTogglesTheLockOfTheWholeGroup)
{
    // Objects 0 and 1 share a group, object 2 does not. Double clicking either member switches
    // both locks, and each toggle counts as one change, not one per object.
    Layout().GetObject(0, 0)->GroupID = 1;
    Layout().GetObject(0, 1)->GroupID = 1;
    {
        win::testing::HeldKeys keys { VK_SHIFT, VK_CONTROL };
        DoubleClick(30, 30);
    }
    EXPECT_TRUE(Layout().IsObjectLocked(0, 0));
    EXPECT_TRUE(Layout().IsObjectLocked(0, 1)) << "the group goes with it";
    EXPECT_FALSE(Layout().IsObjectLocked(0, 2));
    EXPECT_EQ(1, view->GetChangeCount());
    EXPECT_TRUE(StandIn::Opened.empty()) << "no settings";
    EXPECT_TRUE(win::testing::Unanswered().empty()) << "no page settings either";
    Settle();
    {
        win::testing::HeldKeys keys { VK_SHIFT, VK_CONTROL };
        DoubleClick(120, 30);
    }
    EXPECT_FALSE(Layout().IsObjectLocked(0, 0));
    EXPECT_FALSE(Layout().IsObjectLocked(0, 1));
    EXPECT_EQ(2, view->GetChangeCount());
}

TEST_F(ViewLayoutMouse, CtrlDraggingASelectionLeavesItInPlaceAndAddsMovedCopies)
{
    Object(0).Colour = 3;
    Object(1).Colour = 4;
    Select({ 0, 1 });
    Settle();
    {
        win::testing::HeldKeys ctrl { VK_CONTROL };
        // The offset is (30, 20), so box 0 yields a copy at 40,30,90,80. Copies are appended
        // behind the three existing objects as 3 and 4, take over the colours and become the
        // selection in place of their originals.
        Drag(30, 30, 60, 50);
    }
    ASSERT_EQ(5, Count());
    EXPECT_EQ("10,10,60,60", Rect(0));
    EXPECT_EQ("100,10,150,60", Rect(1));
    EXPECT_EQ("40,30,90,80", Rect(3));
    EXPECT_EQ("130,30,180,80", Rect(4));
    EXPECT_EQ(3, Object(3).Colour);
    EXPECT_EQ(4, Object(4).Colour);
    EXPECT_FALSE(Selected(0));
    EXPECT_FALSE(Selected(1));
    EXPECT_TRUE(Selected(3));
    EXPECT_TRUE(Selected(4));
    EXPECT_EQ(view, Object(4).GetOwnerView());
    EXPECT_EQ(1u, Layout().UndoList.size()) << "the paste's snapshot";
    EXPECT_EQ(1, view->GetChangeCount());
}

TEST_F(ViewLayoutMouse, ARightClickSelectsTheObjectUnderItUnlessSeveralAreSelectedAndTheMenuFollows)
{
    // With two objects selected, a right press on a third leaves the selection alone. With just
    // one selected, the press moves the selection and the current object to the one under the
    // mouse.
    Select({ 0, 1 });
    EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, 320, 320));
    EXPECT_TRUE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_FALSE(Selected(2));
    Select({ 0 });
    EXPECT_FALSE(Mouse(WM_RBUTTONDOWN, 320, 320));
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(2));
    EXPECT_EQ(2, Layout().GetCurrentObject(0));
}

TEST_F(ViewLayoutMouse, TheCursorShowsTheTrackerPartUnderTheMouse)
{
    Select({ 0 });
    const POINT corner = Handle(0, CRectTracker2::kHitTopLeft);
    // Starting from the arrow proves that the mouse move itself changed the cursor.
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    win::testing::SendMouse(*view, WM_MOUSEMOVE, corner.x, corner.y);
    EXPECT_EQ(win::LoadStandardCursor(win::IDC_SIZENWSE), win::GetCursor());
    win::testing::SendMouse(*view, WM_MOUSEMOVE, 30, 30);
    EXPECT_EQ(win::LoadStandardCursor(win::IDC_SIZEALL), win::GetCursor());
    win::SetCursor(win::LoadStandardCursor(win::IDC_ARROW));
    // The low word of the last argument is the hit-test code, so HTCLIENT + 1 stands for a place
    // outside the client area. FALSE leaves the cursor to default handling.
    EXPECT_EQ(
        FALSE, view->SendMessage(WM_SETCURSOR, WPARAM(view->GetSafeHwnd()), MAKELPARAM(HTCLIENT + 1, WM_MOUSEMOVE)))
        << "outside the client area the default applies";
    app.SetLayoutChangeMode(FALSE);
    EXPECT_EQ(FALSE, view->SendMessage(WM_SETCURSOR, WPARAM(view->GetSafeHwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(win::LoadStandardCursor(win::IDC_ARROW), win::GetCursor());
}

} // namespace
