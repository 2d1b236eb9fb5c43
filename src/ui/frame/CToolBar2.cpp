#include "ui/frame/CToolBar2.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "win/frame/CFrameWnd.h"
#include "win/frame/CView.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRetrieval.h"
#include "win/kernel/WinMessages.h"

namespace {

// Wakes the held-button loop between the user's messages: timers run their
// handlers at once, so each tick posts a message the loop takes.
constexpr UINT_PTR kRepeatTimer = 0x7B02;

// Wraps with the 32-bit tick count.
bool IsDue(DWORD now, DWORD deadline)
{
    return static_cast<LONG>(now - deadline) >= 0;
}

} // namespace

void CToolBar2::SetRepeatCommands(UINT previous, UINT next)
{
    m_repeatCommands[0] = previous;
    m_repeatCommands[1] = next;
}

int CToolBar2::RepeatStateOf(UINT id) const
{
    for (int state = 1; state <= 2; ++state) {
        if (id != 0 && id == m_repeatCommands[state - 1])
            return state;
    }
    return 0;
}

UINT CToolBar2::CommandOf(int state) const
{
    return state == 1 || state == 2 ? m_repeatCommands[state - 1] : 0;
}

void CToolBar2::Forget()
{
    m_pressed = 0;
    m_pressedRect = RECT {};
}

void CToolBar2::OnLButtonDown(POINT point)
{
    Forget();
    m_sentOnPress = false;
    win::CToolBar::OnLButtonDown(point);
    const int index = HitTest(point);
    // The bar takes the capture only for a button it lets be pressed.
    if (index < 0 || GetCapture() != this)
        return;
    const int state = RepeatStateOf(GetItemID(index));
    if (state == 0)
        return;
    m_pressed = state;
    GetItemRect(index, &m_pressedRect);
    m_sentOnPress = true;
    const UINT command = CommandOf(state);
    if (win::CFrameWnd* frame = GetDockingFrame())
        frame->SendMessage(WM_COMMAND, WPARAM(command), 0);
    RepeatWhileHeld(command);
}

// The user's messages go on meanwhile; the release and a move off the
// button end the state, as does any loss of the capture.
void CToolBar2::RepeatWhileHeld(UINT command)
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    DWORD deadline = clock.TickMilliseconds() + kFirstRepeatDelay;
    SetTimer(kRepeatTimer, kRepeatPeriod);
    const win::HWND self = GetSafeHwnd();
    // A message that closes the window ends the loop before the bar is touched again.
    const auto held = [&] { return win::CWnd::FromHandle(self) == this && m_pressed != 0 && GetCapture() == this; };
    while (held()) {
        win::MSG msg;
        if (!win::GetMessage(&msg))
            break;
        if (msg.message != WM_NULL || msg.hwnd != self)
            win::DispatchMessage(msg);
        if (!held() || !IsDue(clock.TickMilliseconds(), deadline))
            continue;
        win::CFrameWnd* frame = GetDockingFrame();
        if (win::CView* view = frame != nullptr ? frame->GetActiveView() : nullptr)
            view->SendMessage(WM_COMMAND, WPARAM(command), 0);
        deadline = clock.TickMilliseconds() + kRepeatPeriod;
    }
    if (win::CWnd::FromHandle(self) == this)
        KillTimer(kRepeatTimer);
}

LRESULT CToolBar2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == kRepeatTimer) {
        PostMessage(WM_NULL);
        return 0;
    }
    return win::CToolBar::WindowProc(message, wParam, lParam);
}

void CToolBar2::OnLButtonUp(POINT point)
{
    Forget();
    // The press sent the held button's command: a point off every button
    // lets the bar go without its click.
    const bool sent = m_sentOnPress;
    m_sentOnPress = false;
    win::CToolBar::OnLButtonUp(sent ? POINT { -1, -1 } : point);
}

void CToolBar2::OnMouseMove(POINT point)
{
    const RECT& r = m_pressedRect;
    if (m_pressed != 0 && (point.x < r.left || point.x >= r.right || point.y < r.top || point.y >= r.bottom))
        Forget();
    win::CToolBar::OnMouseMove(point);
}
