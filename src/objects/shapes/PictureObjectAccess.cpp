/*
 * Answers questions about the program's state by asking the display-object host afresh on each
 * call, so nothing is cached here. Without a host the page is no start-up page, no layout is being
 * changed and nothing is measured, which also leaves the overlap list of a picture empty.
 */
#include "objects/shapes/PictureObjectAccess.h"

#include "acquisition/record/CGetBuffer.h"
#include "ui/frame/CDisplayObjectHost.h"

namespace picture_access {

BOOL IsStartupPage()
{
    const CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->IsStartupPage() : FALSE;
}

CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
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
    // The status is checked before the value is read; any status but 0 counts as out of range.
    if (record == nullptr || record->GetChannelStatus(channel) != 0)
        return false;
    const double value = record->GetChannelValue(channel);
    // Both limits belong to the range: 10 lies in 10 to 20. A minimum above the maximum matches
    // nothing.
    return minimum <= value && value <= maximum;
}

} // namespace picture_access
