#pragma once
// The screen form of a frame's menu bar: a Qt menu bar along the top of the
// frame's client area whose popups are prepared by the frame
// (WM_INITMENUPOPUP) each time before they open.

#include "win/kernel/WinTypes.h"

#include <QPointer>

class QMenu;
class QMenuBar;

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
    void Fill(QMenu* target, CMenu* source);

    CFrameWnd& m_frame;
    QPointer<QMenuBar> m_bar;
};

} // namespace win
