#include "objects/meters/OverlappingLines.h"

#include "core/RectGeometry.h"
#include "objects/meters/MeterAccess.h"
#include "objects/meters/MeterDrawing.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"

#include <algorithm>

namespace overlapping_lines {

namespace {

constexpr char kLineType[] = "直線";

bool Intersect(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right)
        && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

} // namespace

Found Find(const CDisplayObjectInfo& object, Taking taking)
{
    Found found;
    const CDisplayObjectHost* host = meter_access::Host();
    if (host == nullptr || !host->IsMeasuring() || host->IsLayoutChangeMode())
        return found;
    const CGraphLayout* layout = meter_access::OwningLayout(object);
    if (layout == nullptr)
        return found;
    const RECT& draw = object.DrawRect;
    const RECT own = meter_drawing::Grown(draw);
    const POINT centre { (draw.left + draw.right) / 2, (draw.top + draw.bottom) / 2 };
    const int count = layout->GetObjectCount(object.PageIndex);
    for (int index = object.ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* other = layout->GetObject(object.PageIndex, index);
        if (other == nullptr || other->GetTypeName() != kLineType)
            continue;
        // A level or plumb line has an empty rectangle; its pixels are those of its hit region.
        const RECT line = meter_drawing::Grown(RectGeometry::Normalised(other->DrawRect));
        if (Intersect(line, own) && (taking == Taking::kEveryLine || !other->IsTransparent()))
            found.indexes.push_back(index);
        if (RectGeometry::Contains(line, centre))
            found.coversCentre = true;
    }
    return found;
}

void Exclude(const CDisplayObjectInfo& object, win::CDC* dc)
{
    const CGraphLayout* layout = object.OverlapList.empty() ? nullptr : meter_access::OwningLayout(object);
    if (layout == nullptr)
        return;
    const POINT scroll = layout->GetScrollPosition();
    for (int index : object.OverlapList) {
        const CDisplayObjectInfo* line = layout->GetObject(object.PageIndex, index);
        if (line == nullptr || line->HitRegion.GetSafeHandle() == nullptr)
            continue;
        win::CRgn shifted(line->HitRegion);
        shifted.OffsetRgn(-scroll.x, -scroll.y);
        dc->SelectClipRgn(&shifted, RGN_DIFF);
    }
}

} // namespace overlapping_lines
