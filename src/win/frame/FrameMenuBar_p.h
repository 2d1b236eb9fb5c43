#pragma once
// The screen form of a frame's menu bar: the toolkit's menu bar along the top of the
// frame's client area whose popups are prepared by the frame
// (WM_INITMENUPOPUP) each time before they open.

#include "win/kernel/WinTypes.h"

#include <memory>

namespace win {

class CFrameWnd;
class CMenu;

class FrameMenuBar {
public:
    explicit FrameMenuBar(CFrameWnd& frame);
    ~FrameMenuBar();

    // Shows the menu's popups (null hides the bar).
    void Show(CMenu* menu);
    // Places the bar at the top of area; the height it takes.
    int Place(const RECT& area);

private:
    struct Impl;

    CFrameWnd& m_frame;
    std::unique_ptr<Impl> m_impl;
};

} // namespace win
