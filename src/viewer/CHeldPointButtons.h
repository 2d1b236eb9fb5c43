#pragma once
// The previous-point and next-point buttons of the viewer's main tool bar
// repeat while they are held down: the press sends the button's command
// once, then, on the acquisition clock, half a second later and every 10 ms
// the command goes to the active view, until the button is let go or the
// pointer leaves it. The repeat state is 0 none, 1 previous point, 2 next
// point. The loop takes the messages itself, so it sees the release and the
// moves first; a window timer of the frame wakes it between them.

#include "win/kernel/WinHandles.h"
#include "win/kernel/WinTypes.h"

namespace win {
class CFrameWnd;
class CToolBar;
} // namespace win

class CHeldPointButtons {
public:
    static constexpr DWORD kFirstRepeatDelay = 500;
    static constexpr DWORD kRepeatPeriod = 10;
    // The frame's timer: its ticks go to OnTimer.
    static constexpr UINT_PTR kRepeatTimer = 0x7B02;

    CHeldPointButtons(win::CFrameWnd& frame, win::CToolBar& bar, UINT previous, UINT next);

    // TRUE when the message was a press on one of the two buttons: it has
    // been run to its end.
    BOOL PreTranslateMessage(const win::MSG* msg);
    // TRUE for the repeat timer's tick.
    BOOL OnTimer(UINT_PTR id);
    int GetState() const { return m_state; }

private:
    int StateOf(UINT id) const;
    UINT CommandOf(int state) const;
    // The bar lets go of the pressed button without its click (the press sent it).
    void LetGo();
    // FALSE when the message ended the state; it is then not dispatched.
    bool Watch(const win::MSG& msg);
    void RepeatWhileHeld(UINT command);

    win::CFrameWnd& m_frame;
    win::CToolBar& m_bar;
    UINT m_commands[2];
    int m_state = 0;
    // The held button, in the bar's client coordinates.
    RECT m_rect {};
};
