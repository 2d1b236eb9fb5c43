#pragma once
// Regions made from many rectangles at once: a sweep from top to bottom cuts
// them into bands of equal rows, each band a row of disjoint spans, and hands
// the bands to the toolkit whole, instead of uniting rectangle after
// rectangle.

#include "win/kernel/WinTypes.h"

#include <cstddef>

class QRegion;

namespace win {

// The union of the rectangles (empty ones left out), in any order.
QRegion RegionOfRects(const RECT* rects, std::size_t count);

} // namespace win
