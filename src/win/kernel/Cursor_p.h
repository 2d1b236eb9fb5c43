#pragma once
// Where the layer notes the mouse position that GetCursorPos answers, and the
// toolkit's shape of a cursor handle.

#include "win/kernel/Cursor.h"

namespace win {

// Screen coordinates of the latest mouse input.
void NoteCursorPosition(const POINT& screen);
// The toolkit's cursor shape number; that of the blank cursor for a handle that is no standard shape.
int CursorShapeOf(HCURSOR cursor);

} // namespace win
