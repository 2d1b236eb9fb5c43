#pragma once
// Drawing routines the graph objects share: a rectangle in device units of
// any context, print preview included, and the grooved frame edges of their
// plots.

#include "win/painting/GdiTypes.h"

namespace win {
class CDC;
} // namespace win

RECT LogicalRectToDevice(win::CDC* dc, const RECT& rect);
// edges: BF_LEFT, BF_TOP, BF_RIGHT, BF_BOTTOM, the four corners (BF_TOPLEFT ...) or BF_RECT. Wider than one
// pixel the edges get a line of the pen first; any other code gets only the sunken and the raised 3-D edge.
void DrawFrameEdge(win::CDC* dc, const RECT& rect, UINT edges, COLORREF color, int penStyle, int width);
