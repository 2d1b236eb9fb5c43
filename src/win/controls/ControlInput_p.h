#pragma once
// The user's input to a control reaches the control's window procedure first,
// as the platform's messages; the control's own handling of a message (what
// its base procedure does with it) is the widget's handling of the input
// behind it, run at that moment. A message the procedure keeps from its base
// never reaches the widget (not for callers outside the layer).


#include "win/kernel/WinTypes.h"

#include <functional>

class QAbstractScrollArea;
class QEvent;
class QObject;
class QScrollBar;
class QWidget;

namespace win {

class CWnd;

enum ControlInput : unsigned {
    kInputKeys = 0x01, // WM_KEYDOWN, WM_CHAR, WM_KEYUP
    kInputDoubleClicks = 0x02, // WM_LBUTTONDBLCLK
    kInputRightButton = 0x04, // WM_RBUTTONDOWN
    kInputContextMenu = 0x08, // WM_CONTEXTMENU
    kInputWheel = 0x10, // WM_MOUSEWHEEL
    kInputSize = 0x20, // WM_SIZE (SIZE_RESTORED and the widget's size)
    kInputLeftButton = 0x40, // WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE
    kInputFocus = 0x80, // WM_SETFOCUS and WM_KILLFOCUS, wParam the window on the other side
    kInputComposition = 0x100, // WM_IME_STARTCOMPOSITION when an input-method composition starts
};

// The widget's own handling of an event, past every filter (for a scroll
// area's viewport: the area's handling of its viewport's events).
using EventHandling = std::function<bool(QObject* target, QEvent* event)>;

// Routes the inputs of the widget (keys) and of its viewport (mouse) to the procedure of the control behind it.
void RouteControlInput(QAbstractScrollArea* widget, unsigned inputs, EventHandling handling);
// The same for a widget that is no scroll area (its mouse is its own).
void RouteWidgetInput(QWidget* widget, unsigned inputs, EventHandling handling);
// The scroll bar's actions reach the procedure as WM_VSCROLL or WM_HSCROLL before the bar moves.
void RouteScrollBar(QScrollBar* bar, UINT message);
// Called by a control's base procedure for every message: runs the widget's
// handling when the message is the one being routed and it has not run yet.
void RunControlDefault(const CWnd& control, UINT message);

} // namespace win
