#include "objects/meters/MeterAccess.h"

#include "model/CAlarmInfo.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"

namespace meter_access {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

bool Holds(const CGraphLayout* layout, const CDisplayObjectInfo& object)
{
    return layout != nullptr && layout->GetObject(object.PageIndex, object.ObjectIndex) == &object;
}

} // namespace

CDisplayObjectHost* Host()
{
    return GetDisplayObjectHost();
}

CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* host = Host();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

CGraphLayout* OwningLayout(const CDisplayObjectInfo& object)
{
    const auto* view = dynamic_cast<const CVexa95View*>(object.OwnerView);
    CGraphLayout* shown = view != nullptr ? view->GetShownLayout() : nullptr;
    if (Holds(shown, object))
        return shown;
    CDisplayObjectHost* host = Host();
    CGraphLayout* current = host != nullptr ? host->GetCurrentLayout() : nullptr;
    return Holds(current, object) ? current : nullptr;
}

COLORREF PageBackColor()
{
    const CDisplayObjectHost* host = Host();
    return host != nullptr ? host->GetPageBackColor() : kWhite;
}

BOOL FindAlarmColor(int channel, COLORREF& colour)
{
    CDisplayObjectHost* host = Host();
    if (host == nullptr || channel < 0)
        return FALSE;
    if (const CAlarmInfo* table = host->GetAlarmTable()) {
        if (table->GetAlarmLevel(channel, false) == 0)
            return FALSE;
        colour = table->GetAlarmColor(channel, true);
        return TRUE;
    }
    return host->GetChannelAlarmLevel(channel, &colour) != 0 ? TRUE : FALSE;
}

} // namespace meter_access
