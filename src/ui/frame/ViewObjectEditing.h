#pragma once
// What the page view's object editing shares: the selected objects of a page.

#include <vector>

class CGraphLayout;

namespace viewediting {

// The objects with the selected bit, in list order; locked ones left out when asked.
std::vector<int> SelectedObjects(CGraphLayout& layout, int page, bool skipLocked);

} // namespace viewediting
