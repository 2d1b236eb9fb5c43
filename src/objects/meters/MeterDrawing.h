#pragma once
// Small drawing steps the meter objects share.

#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>

class CDisplayObjectInfo;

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
// On a printer the object paints straight onto the target. On the screen it paints into an off-screen picture
// of its rectangle (with keepPage, first a copy of the target's pixels there), which is copied to the target
// past the objects of its overlap list.
void PaintThroughSurface(
    win::CDC* target, const CDisplayObjectInfo& object, bool keepPage, const std::function<void(win::CDC*)>& paint);
// A field's alignment code (0 left, 2 right, any other centred) as DrawText flags.
UINT AlignmentOf(int format);
// The whole characters of a text that fit the width in the context's font: a narrow field shows fewer
// characters, never part of one.
std::string WholeCharactersThatFit(const win::CDC& dc, const std::string& text, int width);

} // namespace meter_drawing
