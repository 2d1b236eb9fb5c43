#pragma once
// Small drawing steps the meter objects share.

#include "win/kernel/WinTypes.h"

namespace win {
class CDC;
}

namespace meter_drawing {

// A printer or print-preview context, where objects draw directly.
bool IsPrintingDc(const win::CDC& dc);
// The pixels an object paints: its rectangle with the right and bottom edges.
RECT Grown(const RECT& rect);
// The area of the source to the same place of the target; nothing for an empty area.
void CopyArea(win::CDC* target, win::CDC* source, const RECT& area);
// A field's alignment code (0 left, 2 right, any other centred) as DrawText flags.
UINT AlignmentOf(int format);

} // namespace meter_drawing
