#pragma once
// The system colours of windows and 3-D elements (the desktop's light theme).

#include "win/kernel/WinTypes.h"

namespace win {

COLORREF GetSysColor(int index);

} // namespace win
