#include "objects/meters/LinesAbove.h"

#include "core/RectGeometry.h"
#include "objects/meters/MeterAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/painting/CDC.h"

#include <algorithm>

namespace lines_above {

namespace {

constexpr char kLineType[] = "直線";

// With the right and bottom edges: a level or plumb line has an empty rectangle.
RECT Painted(const RECT& rect)
{
    const RECT normal = RectGeometry::Normalised(rect);
    return RECT { normal.left, normal.top, normal.right + 1, normal.bottom + 1 };
}

bool Meet(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

void CollectInto(CDisplayObjectInfo& object)
{
    object.OverlapList.clear();
    const CDisplayObjectHost* host = meter_access::Host();
    if (host == nullptr || !host->IsMeasuring() || host->IsLayoutChangeMode())
        return;
    const CGraphLayout* layout = meter_access::OwningLayout(object);
    if (layout == nullptr)
        return;
    const RECT own = Painted(object.DrawRect);
    const int count = layout->GetObjectCount(object.PageIndex);
    for (int index = object.ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* other = layout->GetObject(object.PageIndex, index);
        if (other != nullptr && other->GetTypeName() == kLineType && Meet(Painted(other->DrawRect), own))
            object.OverlapList.push_back(index);
    }
}

void ExcludeFromClip(const CDisplayObjectInfo& object, win::CDC& screen)
{
    const CGraphLayout* layout = object.OverlapList.empty() ? nullptr : meter_access::OwningLayout(object);
    if (layout == nullptr)
        return;
    const POINT scroll = layout->GetScrollPosition();
    for (int index : object.OverlapList) {
        const CDisplayObjectInfo* line = layout->GetObject(object.PageIndex, index);
        if (line == nullptr || line->HitRegion.GetSafeHandle() == nullptr)
            continue;
        win::CRgn moved(line->HitRegion);
        moved.OffsetRgn(-scroll.x, -scroll.y);
        screen.SelectClipRgn(&moved, RGN_DIFF);
    }
}

} // namespace lines_above
