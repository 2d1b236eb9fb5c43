#include "drivers/mx100/CMx100RangeInfo.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/mx100/Mx100Models.h"

CMx100RangeInfo::CMx100RangeInfo()
{
    LoggerType = DeviceKind::Mx100;
    ModuleType = Mx100Models::kUniversalM10;
    RangeMin = -20000;
    RangeMax = 20000;
    RangeFlp = 4;
}

CMx100RangeInfo::~CMx100RangeInfo() = default;

void CMx100RangeInfo::CopyFrom(const CRangeInfo& other)
{
    CopyMx100Fields(other);
}

void CMx100RangeInfo::Assign(const CMx100RangeInfo& other)
{
    CopyMx100Fields(other);
}

void CMx100RangeInfo::CopyMx100Fields(const CRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    const auto* own = dynamic_cast<const CMx100RangeInfo*>(&other);
    if (own == nullptr)
        return;
    RRJCFlag = own->RRJCFlag;
    RRJCChannel = own->RRJCChannel;
    Filter = own->Filter;
    Burnout = own->Burnout;
    RjcType = own->RjcType;
    RjcValue = own->RjcValue;
}
