#pragma once
// Plain rectangle arithmetic shared by the pages, the tracker, the view and
// the objects. A rectangle whose right or bottom lies at or before its left or
// top is empty; normalising puts the smaller coordinates first.

#include "win/kernel/WinTypes.h"

namespace RectGeometry {

LONG Width(const RECT& rect);
LONG Height(const RECT& rect);
bool IsEmpty(const RECT& rect);
bool SameRect(const RECT& a, const RECT& b);
// Left and top inside, right and bottom outside.
bool Contains(const RECT& rect, POINT point);
RECT Normalised(const RECT& rect);
RECT Inflated(const RECT& rect, LONG dx, LONG dy);
RECT Offset(const RECT& rect, LONG dx, LONG dy);
// The bounds of both; an empty one counts for nothing.
RECT UnionOf(const RECT& a, const RECT& b);
// What lies in both; an empty rectangle at a's top-left corner when nothing does.
RECT IntersectionOf(const RECT& a, const RECT& b);

} // namespace RectGeometry
