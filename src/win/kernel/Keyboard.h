#pragma once
// The state of keys: the modifiers and the mouse buttons, by virtual key.

#include "win/kernel/WinMessages.h"

namespace win {

// High bit set while the key is down (shift, control, alt and mouse buttons).
short GetKeyState(int virtualKey);

} // namespace win
