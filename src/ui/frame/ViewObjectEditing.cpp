#include "ui/frame/ViewObjectEditing.h"

#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"

#include <algorithm>

namespace viewediting {
namespace {

// The handles of a tracker lie outside the object's rectangle.
constexpr LONG kTrackerMargin = 6;

} // namespace

std::vector<int> SelectedObjects(CGraphLayout& layout, int page, bool skipLocked)
{
    std::vector<int> indices(std::size_t(std::max(layout.GetObjectCount(page), 0)));
    const int count = layout.GetSelectedIndices(page, int(indices.size()), indices.data(), skipLocked ? 1 : 0);
    indices.resize(std::size_t(count));
    return indices;
}

void InvalidatePageRect(CVexa95View& view, const RECT& rect)
{
    const POINT scroll = view.GetScrollPosition();
    const RECT shown { std::min(rect.left, rect.right) - kTrackerMargin - scroll.x,
        std::min(rect.top, rect.bottom) - kTrackerMargin - scroll.y,
        std::max(rect.left, rect.right) + kTrackerMargin - scroll.x,
        std::max(rect.top, rect.bottom) + kTrackerMargin - scroll.y };
    view.InvalidateRect(&shown, TRUE);
}

} // namespace viewediting
