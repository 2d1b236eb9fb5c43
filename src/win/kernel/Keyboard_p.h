#pragma once
// Translation between the toolkit's keys and virtual keys (the state of keys is in Keyboard.h).

#include "win/kernel/Keyboard.h"

namespace win {

// Translation between the toolkit's key numbers and virtual keys; 0 when a
// key has no counterpart.
UINT VirtualKeyFromToolkitKey(int toolkitKey);
int ToolkitKeyFromVirtualKey(UINT virtualKey);

} // namespace win
