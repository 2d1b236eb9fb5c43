#include "objects/shapes/PictureObjectAccess.h"

#include "acquisition/record/CGetBuffer.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"

namespace picture_access {

namespace {

bool Holds(const CGraphLayout* layout, const CDisplayObjectInfo& object)
{
    return layout != nullptr && layout->GetObject(object.PageIndex, object.ObjectIndex) == &object;
}

} // namespace

BOOL IsStartupPage()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->IsStartupPage() : FALSE;
}

BOOL IsLayoutChangeMode()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->IsLayoutChangeMode() : FALSE;
}

BOOL IsMeasuring()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->IsMeasuring() : FALSE;
}

COLORREF PageBackColor()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetPageBackColor() : RGB(255, 255, 255);
}

// A value that is not a number fails both comparisons.
bool IsInRange(int channel, double minimum, double maximum)
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CGetBuffer* record = host != nullptr ? host->GetCurrentRecord() : nullptr;
    if (record == nullptr || record->GetChannelStatus(channel) != 0)
        return false;
    const double value = record->GetChannelValue(channel);
    return minimum <= value && value <= maximum;
}

CGraphLayout* OwningLayout(const CDisplayObjectInfo& object)
{
    const auto* view = dynamic_cast<const CVexa95View*>(object.OwnerView);
    CGraphLayout* shown = view != nullptr ? view->GetShownLayout() : nullptr;
    if (Holds(shown, object))
        return shown;
    CDisplayObjectHost* host = GetDisplayObjectHost();
    CGraphLayout* current = host != nullptr ? host->GetCurrentLayout() : nullptr;
    return Holds(current, object) ? current : nullptr;
}

} // namespace picture_access
