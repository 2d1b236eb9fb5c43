#include "ui/frame/OverlappingLines.h"

#include "core/RectGeometry.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/OwningLayout.h"
#include "ui/frame/PageOverlaps.h"

namespace overlapping_lines {

namespace {

RECT Grown(const RECT& rect)
{
    return RECT { rect.left, rect.top, rect.right + 1, rect.bottom + 1 };
}

} // namespace

Found Find(const CDisplayObjectInfo& object, Taking taking)
{
    Found found;
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr || !host->IsMeasuring() || host->IsLayoutChangeMode())
        return found;
    const CGraphLayout* layout = FindOwningLayout(object);
    if (layout == nullptr)
        return found;
    const RECT& draw = object.DrawRect;
    const RECT own = Grown(draw);
    const POINT centre { (draw.left + draw.right) / 2, (draw.top + draw.bottom) / 2 };
    const int count = layout->GetObjectCount(object.PageIndex);
    for (int index = object.ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* other = layout->GetObject(object.PageIndex, index);
        if (other == nullptr || other->GetTypeName() != page_overlaps::kLineType)
            continue;
        // A level or plumb line has an empty rectangle; its pixels are those of its hit region.
        const RECT line = Grown(RectGeometry::Normalised(other->DrawRect));
        if (page_overlaps::Intersect(line, own) && (taking == Taking::kEveryLine || !other->IsTransparent()))
            found.indexes.push_back(index);
        if (RectGeometry::Contains(line, centre))
            found.coversCentre = true;
    }
    return found;
}

} // namespace overlapping_lines
