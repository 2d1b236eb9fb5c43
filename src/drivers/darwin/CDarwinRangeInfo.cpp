#include "drivers/darwin/CDarwinRangeInfo.h"

CDarwinRangeInfo::CDarwinRangeInfo()
{
    LoggerType = 6;
}

void CDarwinRangeInfo::CopyFrom(const CRangeInfo& other)
{
    if (const auto* own = dynamic_cast<const CDarwinRangeInfo*>(&other))
        CopyFrom(*own);
    else
        CRangeInfo::CopyFrom(other);
}

void CDarwinRangeInfo::CopyFrom(const CDarwinRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    AcKessen = other.AcKessen;
    AcSampleMode = other.AcSampleMode;
    AverageNum = other.AverageNum;
}
