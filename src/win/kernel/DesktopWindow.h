#pragma once
// The desktop the program's windows stand on.

#include "win/kernel/WinTypes.h"

namespace win {

// The primary screen's rectangle in screen coordinates.
RECT GetDesktopRect();

} // namespace win
