/*
 * Routes the view's input between the layout's objects and the view itself. PreTranslateMessage
 * sees queued messages first: the shown page's objects may claim them, and what they leave goes to
 * the running display's own handling of clicks, copying and area marking. OfferSentMessage does
 * the same for messages that reach the window procedure directly. Both hold back in layout mode
 * and print preview, and both use IsKeptFromObjects to withhold the messages meant for the view
 * alone.
 */
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CRectTracker2.h"
#include "ui/frame/CVexa95View.h"
#include "win/controls/CToolTipCtrl.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/TimerMessages.h"
#include "win/painting/CClientDC.h"

#include <algorithm>

namespace {

constexpr UINT kF10 = 0x79;
constexpr int kBandStyle = CRectTracker2::kDottedLine | CRectTracker2::kResizeOutside;

bool IsMouseMessage(UINT message)
{
    return message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_RBUTTONDOWN
        || message == WM_LBUTTONDBLCLK;
}

bool IsCtrlC(const win::MSG& msg)
{
    // The high bit of GetKeyState is set while the key is down.
    return msg.message == WM_KEYDOWN && (msg.wParam == 0x43 || msg.wParam == 0x63)
        && (win::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

POINT PointOf(LPARAM lParam)
{
    // The casts to short keep the sign: 0xFFFB becomes -5, not 65531, for a point left of or above
    // the client area.
    return POINT { short(LOWORD(lParam)), short(HIWORD(lParam)) };
}

} // namespace

bool CVexa95View::IsKeptFromObjects(UINT message, bool timerToo)
{
    // The measuring paths pass true and so withhold timer messages from the objects; the startup
    // screen passes false, and its objects do receive them.
    return (timerToo && message == WM_TIMER) || message == WM_HSCROLL || message == WM_VSCROLL
        || message == WM_CONTEXTMENU || message == kCurrentObjectQuery;
}

BOOL CVexa95View::OfferToObjects(CGraphLayout* layout, const win::MSG& msg)
{
    if (layout == nullptr)
        return FALSE;
    win::MSG copy = msg;
    // Objects live in page coordinates, so the scroll offset is added: a click at (10, 20) with
    // the page scrolled by 300 becomes (10, 320). Messages for child windows carry that child's
    // coordinates and stay as they are. The change is made on a copy because the caller goes on
    // using the original.
    if (IsMouseMessage(msg.message) && msg.hwnd == GetSafeHwnd()) {
        const POINT scroll = GetScrollPosition();
        const POINT at = PointOf(msg.lParam);
        copy.lParam = MAKELPARAM(unsigned(at.x + scroll.x) & 0xFFFF, unsigned(at.y + scroll.y) & 0xFFFF);
    }
    return layout->DispatchMessage(m_shownPage, &copy, 0);
}

void CVexa95View::EraseMarkedArea()
{
    if (m_markedArea.right <= m_markedArea.left || m_markedArea.bottom <= m_markedArea.top)
        return;
    // The field is cleared first, so the mark no longer exists by the time the area is repainted.
    RECT area = m_markedArea;
    m_markedArea = RECT {};
    InvalidateRect(&area, TRUE);
}

void CVexa95View::TrackMarkedArea(POINT point)
{
    CRectTracker2 band(RECT {}, kBandStyle, 0);
    // The drag may run in any direction, so the corners are sorted. From (200, 150) to (50, 40)
    // the mark becomes left 50, top 40, right 200, bottom 150.
    if (band.TrackNewRect(this, point, TRUE)) {
        RECT rect { std::min(band.Rect.left, band.Rect.right), std::min(band.Rect.top, band.Rect.bottom),
            std::max(band.Rect.left, band.Rect.right), std::max(band.Rect.top, band.Rect.bottom) };
        if (rect.right - rect.left > kSmallestMark && rect.bottom - rect.top > kSmallestMark) {
            m_markedArea = rect;
            win::CClientDC dc(this);
            dc.DrawFocusRect(&m_markedArea);
            return;
        }
    }
    // Too small a drag counts as a plain click. The button-up is sent on by hand so that the
    // objects still get the release belonging to their button-down.
    m_markedArea = RECT {};
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(unsigned(point.x), unsigned(point.y)));
}

BOOL CVexa95View::HandleRunningInput(const win::MSG& msg)
{
    CGraphLayout* layout = CurrentLayout();
    if (msg.message == WM_LBUTTONDBLCLK) {
        OnObjectDoubleClick(&msg);
        return TRUE;
    }
    if (IsCtrlC(msg)) {
        SendMessage(WM_COMMAND, kCopyCommand, 0);
        return TRUE;
    }
    if (layout == nullptr || (msg.message != WM_LBUTTONDOWN && msg.message != WM_RBUTTONDOWN))
        return FALSE;
    const POINT at = PointOf(msg.lParam);
    const POINT scroll = GetScrollPosition();
    // The old mark goes before a new selection or drag begins; a right click keeps it, so it can
    // still be copied.
    if (msg.message == WM_LBUTTONDOWN)
        EraseMarkedArea();
    layout->ClickSelect(m_shownPage, POINT { at.x + scroll.x, at.y + scroll.y }, 0);
    // Tracking takes the client point, whereas the selection above needed the scrolled one.
    if (msg.message == WM_LBUTTONDOWN && msg.hwnd == GetSafeHwnd())
        TrackMarkedArea(at);
    return FALSE;
}

BOOL CVexa95View::PreTranslateMessage(win::MSG* msg)
{
    // Object mouse handling and layout keys come before the running display, and whichever step
    // claims the message ends the chain.
    if (PreTranslateObjectMouse(msg))
        return TRUE;
    if (msg->message == WM_KEYDOWN && IsLayoutChangeMode() && OnLayoutKeyDown(msg))
        return TRUE;
    CFrameHost* app = GetFrameHost();
    const bool suspended = app == nullptr || app->IsLayoutChangeMode() || app->RuntimeFlags().PrintPreview;
    if (!suspended && IsMeasuring() && !IsKeptFromObjects(msg->message, true)) {
        if (OfferToObjects(CurrentLayout(), *msg))
            return TRUE;
        // A message that no object claimed also takes down the tooltip and its text.
        if (m_toolTip) {
            m_toolTipText.clear();
            m_toolTip->Pop();
        }
        if (HandleRunningInput(*msg))
            return TRUE;
    } else if (!suspended && !IsMeasuring() && !IsKeptFromObjects(msg->message, false)) {
        if (OfferToObjects(StartupLayout(), *msg))
            return TRUE;
    }
    // F10 normally arrives as WM_SYSKEYDOWN, so both key messages are checked.
    const bool shiftF10 = (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) && msg->wParam == kF10
        && (win::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (shiftF10 || msg->message == WM_CONTEXTMENU) {
        ShowContextMenu(nullptr, POINT {});
        return TRUE;
    }
    return win::CView::PreTranslateMessage(msg);
}

// The window procedure's share: mouse input was the pre-translation's, and
// while measuring live every other message is offered to the shown page first.
BOOL CVexa95View::OfferSentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // WM_LBUTTONUP is let through because TrackMarkedArea sends it straight to the window, past
    // the pre-translation.
    if (IsMouseMessage(message) && message != WM_LBUTTONUP) {
        result = 1;
        return TRUE;
    }
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || !IsMeasuring() || app->IsLayoutChangeMode() || app->RuntimeFlags().PrintPreview
        || IsKeptFromObjects(message, true))
        return FALSE;
    win::MSG msg;
    msg.hwnd = GetSafeHwnd();
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // FALSE leaves the message to the window's usual handling, and result is then untouched.
    if (!OfferToObjects(CurrentLayout(), msg))
        return FALSE;
    result = 1;
    return TRUE;
}
