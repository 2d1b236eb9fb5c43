#pragma once
// Virtual-key codes of the keyboard and the state of keys.

#include "win/kernel/WinMessages.h"

namespace win {

// High bit set while the key is down (shift, control, alt and mouse buttons).
short GetKeyState(int virtualKey);

// Translation between the toolkit's key numbers and virtual keys; 0 when a
// key has no counterpart.
UINT VirtualKeyFromToolkitKey(int toolkitKey);
int ToolkitKeyFromVirtualKey(UINT virtualKey);

} // namespace win
