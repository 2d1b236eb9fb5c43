#include "ui/frame/OwningLayout.h"

#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"

namespace {

bool Holds(const CGraphLayout* layout, const CDisplayObjectInfo& object)
{
    return layout != nullptr && layout->GetObject(object.PageIndex, object.ObjectIndex) == &object;
}

} // namespace

CGraphLayout* FindOwningLayout(const CDisplayObjectInfo& object)
{
    const auto* view = dynamic_cast<const CVexa95View*>(object.OwnerView);
    CGraphLayout* shown = view != nullptr ? view->GetShownLayout() : nullptr;
    if (Holds(shown, object))
        return shown;
    CDisplayObjectHost* host = GetDisplayObjectHost();
    CGraphLayout* current = host != nullptr ? host->GetCurrentLayout() : nullptr;
    return Holds(current, object) ? current : nullptr;
}
