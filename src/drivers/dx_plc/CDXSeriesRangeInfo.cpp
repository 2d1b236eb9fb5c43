#include "drivers/dx_plc/CDXSeriesRangeInfo.h"

#include "acquisition/engine/DeviceKind.h"

CDXSeriesRangeInfo::CDXSeriesRangeInfo()
{
    LoggerType = DeviceKind::Dx;
}

void CDXSeriesRangeInfo::CopyFrom(const CRangeInfo& other)
{
    if (const auto* own = dynamic_cast<const CDXSeriesRangeInfo*>(&other))
        Assign(*own);
    else
        CRangeInfo::CopyFrom(other);
}

void CDXSeriesRangeInfo::Assign(const CDXSeriesRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    Filter = other.Filter;
    Burnout = other.Burnout;
    ChatFilter = other.ChatFilter;
    AlarmDelay = other.AlarmDelay;
}
