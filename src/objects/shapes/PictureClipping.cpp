/*
 * Prepares and applies the clip that keeps a picture from painting over the lines above it.
 * CollectOverlappingLines leaves page indexes in the object's OverlapList, and
 * ClipToRegionLessLines looks the lines up again by them, so the list has to be rebuilt when the
 * order of the page's objects changes.
 */
#include "objects/shapes/PictureClipping.h"

#include "objects/shapes/PictureObjectAccess.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/OwningLayout.h"
#include "ui/frame/PageOverlaps.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"

void CollectOverlappingLines(CDisplayObjectInfo& object, const RECT& area)
{
    // Cleared before the early returns, so that no indexes of an earlier run remain.
    object.OverlapList.clear();
    if (picture_access::IsLayoutChangeMode() || !picture_access::IsMeasuring())
        return;
    const CGraphLayout* layout = FindOwningLayout(object);
    if (layout == nullptr)
        return;
    const int count = layout->GetObjectCount(object.PageIndex);
    for (int index = object.ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* above = layout->GetObject(object.PageIndex, index);
        if (above == nullptr || above->GetTypeName() != page_overlaps::kLineType || above->IsTransparent())
            continue;
        // A level or plumb line has an empty rectangle: its pixels are those of its region.
        RECT line {};
        above->HitRegion.GetRgnBox(&line);
        if (page_overlaps::Intersect(line, area))
            object.OverlapList.push_back(index);
    }
}

void ClipToRegionLessLines(win::CDC& dc, const CDisplayObjectInfo& object)
{
    const CGraphLayout* layout = FindOwningLayout(object);
    const POINT scroll = layout != nullptr ? layout->GetScrollPosition() : POINT {};
    win::CRgn region(object.HitRegion);
    // With a scroll position of (0, 100) a region whose top is at 250 moves to 150.
    region.OffsetRgn(-scroll.x, -scroll.y);
    // This first call replaces the clip; the calls in the loop then cut one line each out of it,
    // so it has to come first.
    dc.SelectClipRgn(&region);
    if (layout == nullptr)
        return;
    for (int index : object.OverlapList) {
        const CDisplayObjectInfo* line = layout->GetObject(object.PageIndex, index);
        if (line == nullptr || line->HitRegion.GetSafeHandle() == nullptr)
            continue;
        win::CRgn shifted(line->HitRegion);
        shifted.OffsetRgn(-scroll.x, -scroll.y);
        dc.SelectClipRgn(&shifted, RGN_DIFF);
    }
}
