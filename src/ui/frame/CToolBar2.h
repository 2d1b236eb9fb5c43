#pragma once
// The main tool bar: a tool bar that remembers a pressed button and its
// rectangle for a build that handles button presses itself. Every press,
// release and move off the rectangle forgets them before the usual handling;
// nothing here sets them, so the bar acts as a plain tool bar.

#include "win/frame/CToolBar.h"

class CToolBar2 : public win::CToolBar {
public:
    int GetPressed() const { return m_pressed; }
    const RECT& GetPressedRect() const { return m_pressedRect; }

protected:
    void OnLButtonDown(POINT point) override;
    void OnLButtonUp(POINT point) override;
    void OnMouseMove(POINT point) override;

    int m_pressed = 0;
    // Client coordinates.
    RECT m_pressedRect {};

private:
    void Forget();
};
