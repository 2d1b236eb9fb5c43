#include "ui/frame/ViewObjectEditing.h"

#include "ui/frame/CGraphLayout.h"

#include <algorithm>

namespace viewediting {

std::vector<int> SelectedObjects(CGraphLayout& layout, int page, bool skipLocked)
{
    std::vector<int> indices(std::size_t(std::max(layout.GetObjectCount(page), 0)));
    const int count = layout.GetSelectedIndices(page, int(indices.size()), indices.data(), skipLocked ? 1 : 0);
    indices.resize(std::size_t(count));
    return indices;
}

} // namespace viewediting
