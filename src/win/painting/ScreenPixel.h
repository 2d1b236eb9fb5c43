#pragma once
// One pixel of the screen, read as a colour pick reads it. Where the
// platform has no screen to read (the offscreen platform), the program's own
// windows are composed: the pixel of the top-most one under the point.

#include "win/kernel/WinTypes.h"

namespace win {

// FALSE where nothing shows at the point (screen coordinates).
BOOL GetScreenPixel(POINT point, COLORREF* colour);

} // namespace win
