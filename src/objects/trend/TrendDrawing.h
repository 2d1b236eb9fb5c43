#pragma once
// Drawing routines the trend shares with the XY graph: a rectangle in device
// units of any context, print preview included, and one grooved edge.

#include "win/painting/GdiTypes.h"

namespace win {
class CDC;
} // namespace win

RECT LogicalRectToDevice(win::CDC* dc, const RECT& rect);
// side: BF_LEFT, BF_TOP, BF_RIGHT or BF_BOTTOM.
void DrawFrameEdge(win::CDC* dc, const RECT& rect, UINT side, COLORREF color, int penStyle, int width);
