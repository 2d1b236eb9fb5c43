#pragma once
// Translation between the toolkit's keys and virtual keys (the state of keys is in Keyboard.h).

#include "win/kernel/Keyboard.h"

class QKeyEvent;

namespace win {

// Translation between the toolkit's key numbers and virtual keys; 0 when a
// key has no counterpart.
UINT VirtualKeyFromToolkitKey(int toolkitKey);
int ToolkitKeyFromVirtualKey(UINT virtualKey);
// The lParam of WM_KEYDOWN, WM_CHAR and WM_KEYUP for a toolkit key event:
// repeat count 1, the repeat bit, the previous-state and transition bits on release.
LPARAM KeyMessageParam(const QKeyEvent* event, bool release);
// The MK_ flags of a mouse message for the toolkit's button and modifier bits.
WPARAM MouseKeyFlags(unsigned buttons, unsigned modifiers);
// Notes every key pressed and released in the program's windows, so that
// GetKeyState answers for any key, not only the modifiers the toolkit reports.
void TrackKeyStates();

} // namespace win
