#include "drivers/mw100/CMw100RangeInfo.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/mw100/Mw100Models.h"

#include <tuple>

CMw100RangeInfo::CMw100RangeInfo()
{
    LoggerType = DeviceKind::Mw100;
    ModuleType = Mw100Models::kUniversalM10;
}

CMw100RangeInfo::~CMw100RangeInfo() = default;

void CMw100RangeInfo::CopyFrom(const CRangeInfo& other)
{
    if (const auto* own = dynamic_cast<const CMw100RangeInfo*>(&other))
        Assign(*own);
    else
        CRangeInfo::CopyFrom(other);
}

void CMw100RangeInfo::Assign(const CMw100RangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    CopyOwnFields(other);
}

bool CMw100RangeInfo::IsEqualFull(const CMw100RangeInfo& other) const
{
    auto own = [](const CMw100RangeInfo& r) {
        return std::tie(r.RRJCFlag, r.RRJCChannel, r.Filter, r.Burnout, r.RjcType, r.RjcValue, r.ChatFilter,
            r.AlarmDelay);
    };
    return IsEqual(other) && own(*this) == own(other);
}

void CMw100RangeInfo::CopyOwnFields(const CMw100RangeInfo& other)
{
    RRJCFlag = other.RRJCFlag;
    RRJCChannel = other.RRJCChannel;
    Filter = other.Filter;
    Burnout = other.Burnout;
    RjcType = other.RjcType;
    RjcValue = other.RjcValue;
    ChatFilter = other.ChatFilter;
    AlarmDelay = other.AlarmDelay;
}
