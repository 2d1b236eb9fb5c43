#pragma once
// Support for tests of controls: the user's wheel, scroll bar, context menu
// and Tab key on a control, delivered as the toolkit delivers them, and the
// handling of what is waiting without waiting for more.

namespace win {
class CWnd;
} // namespace win

namespace win::testing {

// One notch is WHEEL_DELTA; positive turns away from the user (up).
void SendWheel(CWnd& control, int delta);
// The user's action on the control's scroll bar (SB_VERT, SB_HORZ, or SB_CTL for a scroll-bar or slider
// control): SB_LINEUP, SB_LINEDOWN, SB_PAGEUP, SB_PAGEDOWN, SB_TOP or SB_BOTTOM.
void ScrollBarAction(CWnd& control, int bar, int code);
// The user drags the thumb of a scroll-bar or slider control to the position and lets it go.
void DragSliderThumb(CWnd& control, int position);
// The context-menu key or right button at client coordinates of the control.
void SendContextMenu(CWnd& control, int x, int y);
// The focus moves to the control as the Tab key moves it.
void FocusByTab(CWnd& control);
// Handles posted messages and events until none is waiting.
void DrainMessages();

} // namespace win::testing
