#include "ui/frame/PageOverlaps.h"

#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/OwningLayout.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"

#include <algorithm>

namespace page_overlaps {

bool Intersect(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right)
        && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

void CollectOpaqueObjectsAbove(CDisplayObjectInfo& object)
{
    object.OverlapList.clear();
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr || host->IsLayoutChangeMode() || !host->IsMeasuring())
        return;
    const CGraphLayout* layout = FindOwningLayout(object);
    if (layout == nullptr)
        return;
    const int count = layout->GetObjectCount(object.PageIndex);
    for (int index = object.ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* above = layout->GetObject(object.PageIndex, index);
        if (above != nullptr && above->GetTypeName() != kLineType && Intersect(above->DrawRect, object.DrawRect)
            && !above->IsTransparent())
            object.OverlapList.push_back(index);
    }
}

void ExcludeOverlaps(const CDisplayObjectInfo& object, win::CDC* dc)
{
    const CGraphLayout* layout = object.OverlapList.empty() ? nullptr : FindOwningLayout(object);
    if (layout == nullptr)
        return;
    const POINT scroll = layout->GetScrollPosition();
    for (int index : object.OverlapList) {
        const CDisplayObjectInfo* above = layout->GetObject(object.PageIndex, index);
        if (above == nullptr || above->HitRegion.GetSafeHandle() == nullptr)
            continue;
        win::CRgn shifted(above->HitRegion);
        shifted.OffsetRgn(-scroll.x, -scroll.y);
        dc->SelectClipRgn(&shifted, RGN_DIFF);
    }
}

void DrawObjectsAgain(const CDisplayObjectInfo& object, const std::vector<int>& indexes, win::CDC& dc)
{
    const CGraphLayout* layout = indexes.empty() ? nullptr : FindOwningLayout(object);
    if (layout == nullptr)
        return;
    for (int index : indexes) {
        if (CDisplayObjectInfo* above = layout->GetObject(object.PageIndex, index))
            above->Draw(&dc, nullptr, 0);
    }
}

} // namespace page_overlaps
