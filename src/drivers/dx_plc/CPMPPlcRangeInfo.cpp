#include "drivers/dx_plc/CPMPPlcRangeInfo.h"

#include "acquisition/engine/DeviceKind.h"

CPMPPlcRangeInfo::CPMPPlcRangeInfo()
{
    LoggerType = DeviceKind::MpPlc;
    LoggerChannel = 1;
    RangeMin = -kDefaultLimit;
    RangeMax = kDefaultLimit;
    RangeFlp = 0;
    Scale = 1;
    ScaleMin = -kDefaultLimit;
    ScaleMax = kDefaultLimit;
    ScalePoint = 0;
    Unit.clear();
}

void CPMPPlcRangeInfo::CopyFrom(const CRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
}

void CPMPPlcRangeInfo::Assign(const CPMPPlcRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
}

void CPMPPlcRangeInfo::SetBitDefaults()
{
    RangeMin = 0;
    RangeMax = 1;
    RangeFlp = 0;
    Scale = 0;
    ScaleMin = 0;
    ScaleMax = 1;
    ScalePoint = 0;
}
