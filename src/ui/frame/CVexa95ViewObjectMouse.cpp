/*
 * Translates mouse messages into selecting, moving, resizing, duplicating and locking objects.
 * PreTranslateObjectMouse sees the messages first: a pending insert takes moves and left presses,
 * and the rest reaches the layout handlers only in layout-change mode. The handlers work in page
 * coordinates, which PagePointOf derives from the message and PageAreaToClient turns back for
 * repainting. Selection and tracking are left to CGraphLayout, and the handlers decide what the
 * result means.
 */
#include "app/CEnvironmentSettings.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/ViewObjectEditing.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/painting/CClientDC.h"

#include <algorithm>
#include <vector>

BOOL CVexa95View::IsFullScreen() const
{
    CFrameHost* app = GetFrameHost();
    // Any window style other than 0 counts as full screen; without a frame host the answer is
    // FALSE.
    return app != nullptr && app->Settings().WindowStyle != 0 ? TRUE : FALSE;
}

POINT CVexa95View::PagePointOf(const win::MSG& msg) const
{
    // The cast to short keeps the sign, because a position left of or above the window is
    // negative: a low word of 65531 means -5.
    POINT at { short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)) };
    // A message meant for a child window carries that child's client coordinates, so they are
    // converted by way of the screen.
    if (msg.hwnd != GetSafeHwnd()) {
        if (const win::CWnd* child = win::CWnd::FromHandle(msg.hwnd)) {
            child->ClientToScreen(&at);
            ScreenToClient(&at);
        }
    }
    // Scrolling moves the page under the window: client x 40 with the view scrolled by 100 is page
    // x 140.
    const POINT scroll = GetScrollPosition();
    return POINT { at.x + scroll.x, at.y + scroll.y };
}

// Accepts corners in either order, as a line drawn towards the left has them. Left 50 and right 20
// with margin 5 and scroll 10 give 5 to 45.
RECT CVexa95View::PageAreaToClient(const RECT& rect, int margin) const
{
    const POINT scroll = GetScrollPosition();
    return RECT { std::min(rect.left, rect.right) - margin - scroll.x,
        std::min(rect.top, rect.bottom) - margin - scroll.y, std::max(rect.left, rect.right) + margin - scroll.x,
        std::max(rect.top, rect.bottom) + margin - scroll.y };
}

void CVexa95View::InvalidatePageArea(const RECT& rect, int margin)
{
    const RECT area = PageAreaToClient(rect, margin);
    InvalidateRect(&area, TRUE);
}

// Draws straight to the window without waiting for a paint message, so the trackers are visible
// before tracking starts.
void CVexa95View::DrawTrackersNow(CGraphLayout& layout)
{
    win::CClientDC dc(this);
    layout.DrawTrackers(m_shownPage, &dc);
}

BOOL CVexa95View::PreTranslateObjectMouse(win::MSG* msg)
{
    if (IsInsertPending()) {
        if (msg->message == WM_MOUSEMOVE) {
            win::SetCursor(m_insertCursor);
            return TRUE;
        }
        if (msg->message == WM_LBUTTONDOWN) {
            PlaceNewObject(msg);
            return TRUE;
        }
    }
    // Stands after the pending insert, which some commands allow outside layout-change mode.
    if (!IsLayoutChangeMode())
        return FALSE;
    switch (msg->message) {
    case WM_LBUTTONDBLCLK:
        OnObjectDoubleClick(msg);
        return TRUE;
    case WM_LBUTTONDOWN:
        OnLayoutLButtonDown(msg);
        return TRUE;
    case WM_RBUTTONDOWN:
        // The context menu follows.
        OnLayoutRButtonDown(msg);
        return FALSE;
    default:
        return FALSE;
    }
}

void CVexa95View::OnLayoutLButtonDown(const win::MSG* msg)
{
    CGraphLayout* layout = CurrentLayout();
    // A press is ignored while part of the view still waits to be repainted.
    const RECT pending = GetUpdateRect();
    if (layout == nullptr || (pending.right > pending.left && pending.bottom > pending.top))
        return;
    EraseMarkedArea();
    const int page = m_shownPage;
    const POINT point = PagePointOf(*msg);
    // Read at the press, since the key may be released before the drag ends.
    const bool duplicate = win::IsKeyDown(VK_CONTROL);
    // Such a press is going to change the selection, so the old trackers are marked for repainting
    // while the layout still knows where they are.
    if (!layout->IsPointOnSelection(page, point) || win::IsKeyDown(VK_SHIFT))
        layout->InvalidateSelection(page, this, 0);
    const int hit = layout->ClickSelect(page, point, 1);
    const std::vector<int> selected = viewediting::SelectedObjects(*layout, page, false);
    // The originals go to the clipboard before the drag; the paste below then puts the copies at
    // the dragged distance.
    if (duplicate)
        layout->CopyObjectsToClipboard();
    if (hit >= 0)
        DrawTrackersNow(*layout);
    RECT tracked {};
    SIZE offset {};
    if (layout->TrackSelection(page, this, point, &tracked, &offset, 0)) {
        // The drag started on empty ground, so the tracked rectangle is a selection frame and no
        // object moves.
        if (hit < 0) {
            layout->SelectInRect(page, tracked);
            InvalidatePageArea(tracked, kTrackerMargin);
        } else if (duplicate) {
            const POINT by { offset.cx, offset.cy };
            PasteFromClipboard(&by);
            for (const int index : viewediting::SelectedObjects(*layout, page, false)) {
                RECT rect;
                InvalidatePageArea(layout->GetObjectRect(&rect, page, index), kTrackerMargin);
            }
        } else if (!layout->IsObjectLocked(page, hit)) {
            // A lock on the object under the mouse stops the whole move; locks on other selected
            // objects only keep those in place. The snapshot is taken here because the other
            // branches do not move anything.
            layout->PushUndo(nullptr);
            // A lone object takes the tracked rectangle (a resize too); several only move.
            for (const int index : selected) {
                if (layout->IsObjectLocked(page, index))
                    continue;
                if (selected.size() < 2)
                    layout->SetObjectRect(page, index, tracked);
                else
                    layout->MoveObject(page, index, offset);
            }
            ClearZoomSteps();
            RaiseChangeCount();
        }
    }
    ShowPageChildWindows(TRUE, FALSE);
}

void CVexa95View::OnLayoutRButtonDown(const win::MSG* msg)
{
    CGraphLayout* layout = CurrentLayout();
    EraseMarkedArea();
    // A menu on several objects acts on all of them.
    if (layout == nullptr || layout->GetSelectedIndices(m_shownPage, 0, nullptr, 0) > 1)
        return;
    layout->InvalidateSelection(m_shownPage, this, 0);
    if (layout->ClickSelect(m_shownPage, PagePointOf(*msg), 0) >= 0)
        DrawTrackersNow(*layout);
}

void CVexa95View::OnObjectDoubleClick(const win::MSG* msg)
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || IsFullScreen())
        return;
    const int page = m_shownPage;
    const BOOL mode = IsLayoutChangeMode();
    // Outside layout-change mode a double click counts only during measurement, with a display
    // point set and on the view itself, not on a child window.
    if (!mode) {
        if (!IsMeasuring() || m_displayPoint < 0 || msg->hwnd != GetSafeHwnd())
            return;
        layout->SelectObjects(page, 0, nullptr, FALSE);
    }
    // The press before a double click has already toggled a Shift selection; toggling it
    // back would take the lock away from the object under the mouse.
    const bool lockToggle = win::IsKeyDown(VK_SHIFT) && win::IsKeyDown(VK_CONTROL);
    const int hit = layout->ClickSelect(page, PagePointOf(*msg), mode && !lockToggle ? 1 : 0);
    if (hit < 0) {
        // A double click on empty ground opens the page settings, but only in layout-change mode.
        if (mode)
            SendMessage(WM_COMMAND, kPageSettingsCommand, 0);
        return;
    }
    if (lockToggle) {
        if (layout->IsObjectLocked(page, hit))
            layout->UnlockObject(page, hit);
        else
            layout->LockObject(page, hit);
        // Outside layout-change mode the lock is toggled without counting as a layout change.
        if (mode) {
            ClearZoomSteps();
            RaiseChangeCount();
        }
        RECT rect;
        InvalidatePageArea(layout->GetObjectRect(&rect, page, hit), kTrackerMargin);
        return;
    }
    if (!layout->IsObjectLocked(page, hit))
        EditObjectSettings(page);
}
