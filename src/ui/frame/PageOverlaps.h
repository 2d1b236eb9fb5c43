#pragma once
// The objects of a page that lie above an object and stay visible when the
// object copies its off-screen picture to the screen: their hit regions are
// left out of the copy, or they are drawn again into the picture.

#include "win/kernel/WinTypes.h"

#include <vector>

class CDisplayObjectInfo;

namespace win {
class CDC;
} // namespace win

namespace page_overlaps {

// The type name of the straight line, which the objects treat apart.
inline constexpr char kLineType[] = "直線";

// The rectangles share pixels; both are normalised.
bool Intersect(const RECT& a, const RECT& b);
// While a measurement runs outside layout-change mode, the object's overlap list becomes the later objects of
// its page that meet it and are opaque, straight lines left out (they are drawn again after it anyway);
// empty otherwise.
void CollectOpaqueObjectsAbove(CDisplayObjectInfo& object);
// Takes the hit region of every object of the object's overlap list, moved by the layout's scroll offset,
// out of the context's clip region.
void ExcludeOverlaps(const CDisplayObjectInfo& object, win::CDC* dc);
// The objects of the object's page at those indexes drawn whole onto the context, in order.
void DrawObjectsAgain(const CDisplayObjectInfo& object, const std::vector<int>& indexes, win::CDC& dc);

} // namespace page_overlaps
