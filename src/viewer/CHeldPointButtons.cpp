/*
 * Turns a press on one of two tool bar buttons into a command that repeats until the button is
 * released. PreTranslateMessage takes the press, lets the bar capture the mouse, sends the command
 * once and then stays in RepeatWhileHeld, a message loop of its own. There Watch sees each message
 * except the wake-up before it is dispatched, and clears m_state through LetGo when the hold ends.
 * The frame has to pass its timer ticks to OnTimer, as these keep the loop turning while no other
 * message comes.
 */
#include "viewer/CHeldPointButtons.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CToolBar.h"
#include "win/frame/CView.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval.h"
#include "win/kernel/MouseMessages.h"

namespace {

// Wraps with the 32-bit tick count.
bool IsDue(DWORD now, DWORD deadline)
{
    // The signed difference holds across the wrap: with now 0xFFFFFFF0 and deadline 0x00000010 it
    // is -32, so the deadline is not yet due.
    return static_cast<LONG>(now - deadline) >= 0;
}

POINT PointOf(LPARAM lParam)
{
    return POINT { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
}

// A release at (-1, -1) lies off every button.
constexpr LPARAM kOffEveryButton = MAKELPARAM(0xFFFF, 0xFFFF);

bool Contains(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

CHeldPointButtons::CHeldPointButtons(win::CFrameWnd& frame, win::CToolBar& bar, UINT previous, UINT next)
    : m_frame(frame)
    , m_bar(bar)
    , m_commands { previous, next }
{
}

int CHeldPointButtons::StateOf(UINT id) const
{
    return id == m_commands[0] ? 1 : (id == m_commands[1] ? 2 : 0);
}

UINT CHeldPointButtons::CommandOf(int state) const
{
    return state == 1 || state == 2 ? m_commands[state - 1] : 0;
}

BOOL CHeldPointButtons::PreTranslateMessage(const win::MSG* msg)
{
    if (msg->message != WM_LBUTTONDOWN || m_bar.GetSafeHwnd() == nullptr || msg->hwnd != m_bar.GetSafeHwnd())
        return FALSE;
    const int index = m_bar.HitTest(PointOf(msg->lParam));
    const int state = index >= 0 ? StateOf(m_bar.GetItemID(index)) : 0;
    if (state == 0)
        return FALSE;
    m_bar.SendMessage(WM_LBUTTONDOWN, msg->wParam, msg->lParam);
    // A greyed button takes no press.
    if (win::CWnd::GetCapture() != &m_bar)
        return TRUE;
    m_state = state;
    m_bar.GetItemRect(index, &m_rect);
    const UINT command = CommandOf(state);
    m_frame.SendMessage(WM_COMMAND, WPARAM(command), 0);
    RepeatWhileHeld(command);
    return TRUE;
}

BOOL CHeldPointButtons::OnTimer(UINT_PTR id)
{
    if (id != kRepeatTimer)
        return FALSE;
    m_frame.PostMessage(WM_NULL);
    return TRUE;
}

void CHeldPointButtons::LetGo()
{
    // Cleared before the release is sent, so held() already fails whatever the bar then does with
    // its capture.
    m_state = 0;
    m_rect = RECT {};
    if (win::CWnd::GetCapture() == &m_bar)
        m_bar.SendMessage(WM_LBUTTONUP, 0, kOffEveryButton);
}

bool CHeldPointButtons::Watch(const win::MSG& msg)
{
    if (msg.hwnd != m_bar.GetSafeHwnd())
        return true;
    if (msg.message == WM_LBUTTONUP) {
        LetGo();
        return false;
    }
    // Leaving the button ends the hold, but the move itself is still dispatched to the bar.
    if (msg.message == WM_MOUSEMOVE && !Contains(m_rect, PointOf(msg.lParam)))
        LetGo();
    return true;
}

// Timer ticks run their handlers at once, so each tick posts a message that
// wakes the loop; every other message is dispatched as usual.
void CHeldPointButtons::RepeatWhileHeld(UINT command)
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    DWORD deadline = clock.TickMilliseconds() + kFirstRepeatDelay;
    const win::HWND frame = m_frame.GetSafeHwnd();
    const win::HWND bar = m_bar.GetSafeHwnd();
    m_frame.SetTimer(kRepeatTimer, kRepeatPeriod);
    // A message that closes the window ends the loop before the bar is touched again.
    const auto held = [&] { return win::IsWindow(bar) && m_state != 0 && win::CWnd::GetCapture() == &m_bar; };
    while (held()) {
        win::MSG msg;
        if (!win::GetMessage(&msg))
            break;
        const bool wake = msg.message == WM_NULL && msg.hwnd == frame;
        if (!wake && Watch(msg))
            win::DispatchMessage(msg);
        // Asked again because the message just dispatched may have ended the hold or destroyed the
        // bar.
        if (!held() || !IsDue(clock.TickMilliseconds(), deadline))
            continue;
        if (win::CView* view = m_frame.GetActiveView())
            view->SendMessage(WM_COMMAND, WPARAM(command), 0);
        // Counted from the end of the command, so a slow one leaves no overdue repeats to catch up
        // on.
        deadline = clock.TickMilliseconds() + kRepeatPeriod;
    }
    m_state = 0;
    if (win::IsWindow(frame))
        m_frame.KillTimer(kRepeatTimer);
}
