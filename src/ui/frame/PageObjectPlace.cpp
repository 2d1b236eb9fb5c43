#include "ui/frame/PageObjectPlace.h"

#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/painting/CRgn.h"

namespace {

constexpr char kLineType[] = "直線";

} // namespace

CGraphLayout* LayoutHolding(const CDisplayObjectInfo& object)
{
    const auto* view = dynamic_cast<const CVexa95View*>(object.OwnerView);
    CDisplayObjectHost* host = GetDisplayObjectHost();
    CGraphLayout* shown = view != nullptr ? view->GetShownLayout() : nullptr;
    CGraphLayout* current = host != nullptr ? host->GetCurrentLayout() : nullptr;
    for (CGraphLayout* layout : { shown, current })
        if (layout != nullptr && layout->GetObject(object.PageIndex, object.ObjectIndex) == &object)
            return layout;
    return current != nullptr ? current : shown;
}

POINT ViewScrollOf(const CDisplayObjectInfo& object)
{
    if (const auto* view = dynamic_cast<const CVexa95View*>(object.OwnerView))
        return view->GetScrollPosition();
    return POINT {};
}

void UniteCoveringObjects(const CDisplayObjectInfo& object, win::CRgn& region)
{
    region.DeleteObject();
    const CGraphLayout* layout = LayoutHolding(object);
    if (layout == nullptr)
        return;
    const POINT scroll = ViewScrollOf(object);
    region.CreateRectRgn(0, 0, 0, 0);
    const int count = layout->GetObjectCount(object.PageIndex);
    for (int index = object.ObjectIndex + 1; index < count; ++index) {
        const CDisplayObjectInfo* above = layout->GetObject(object.PageIndex, index);
        if (above == nullptr || above->GetTypeName() == kLineType || above->IsTransparent()
            || above->HitRegion.GetSafeHandle() == nullptr)
            continue;
        win::CRgn shifted(above->HitRegion);
        shifted.OffsetRgn(-scroll.x, -scroll.y);
        region.CombineRgn(&region, &shifted, RGN_OR);
    }
}
