#pragma once
// The main tool bar: a tool bar that remembers a pressed button and its
// rectangle. Every press, release and move off the rectangle forgets them
// before the usual handling. A build that names repeat commands gets them
// sent while their button is held: once on the press, then after half a
// second and every 10 ms to the active view, until the button is let go or
// the pointer leaves it. Without repeat commands the bar acts as a plain
// tool bar.

#include "win/frame/CToolBar.h"

class CToolBar2 : public win::CToolBar {
public:
    static constexpr DWORD kFirstRepeatDelay = 500;
    static constexpr DWORD kRepeatPeriod = 10;

    int GetPressed() const { return m_pressed; }
    const RECT& GetPressedRect() const { return m_pressedRect; }
    // The commands of repeat states 1 and 2; 0 repeats nothing.
    void SetRepeatCommands(UINT previous, UINT next);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void OnMouseMove(POINT point) override;

    // 0 none, 1 the first repeat command, 2 the second.
    int m_pressed = 0;
    // Client coordinates.
    RECT m_pressedRect {};

private:
    void Forget();
    int RepeatStateOf(UINT id) const;
    UINT CommandOf(int state) const;
    // Sends the command to the active view on the repeat clock while the state lasts.
    void RepeatWhileHeld(UINT command);

    UINT m_repeatCommands[2] {};
    // The held button's command went out on the press, not on the release.
    bool m_sentOnPress = false;
};
