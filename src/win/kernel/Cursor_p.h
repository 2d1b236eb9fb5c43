#pragma once
// Where the layer notes the mouse position that GetCursorPos answers.

#include "win/kernel/WinTypes.h"

namespace win {

// Screen coordinates of the latest mouse input.
void NoteCursorPosition(const POINT& screen);

} // namespace win
