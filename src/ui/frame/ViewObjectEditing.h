#pragma once
// What the page view's object editing shares: the selected objects of a
// page and the repaint of a page rectangle with room for the trackers.

#include "win/kernel/WinTypes.h"

#include <vector>

class CGraphLayout;
class CVexa95View;

namespace viewediting {

// The objects with the selected bit, in list order; locked ones left out when asked.
std::vector<int> SelectedObjects(CGraphLayout& layout, int page, bool skipLocked);
// The rectangle (page coordinates) normalised, inflated by the trackers' margin and
// invalidated in the view's client coordinates.
void InvalidatePageRect(CVexa95View& view, const RECT& rect);

} // namespace viewediting
