#include "drivers/dx_plc/CMelsecRangeInfo.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/common/RowCheckRules.h"

namespace {

const char* const kTypeNames[CMelsecRangeInfo::kTypeCount]
    = { "16bit", "U16bit", "32bit", "U32bit", "Float", "double", "byte", "64bit", "bit" };

} // namespace

CMelsecRangeInfo::CMelsecRangeInfo()
{
    LoggerType = DeviceKind::Melsec;
    LoggerChannel = 1;
    SetWordDefaults();
    Unit.clear();
}

void CMelsecRangeInfo::CopyFrom(const CRangeInfo& other)
{
    if (const auto* own = dynamic_cast<const CMelsecRangeInfo*>(&other))
        Assign(*own);
    else
        CRangeInfo::CopyFrom(other);
}

void CMelsecRangeInfo::Assign(const CMelsecRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    InputDataType = other.InputDataType;
    DeviceName = other.DeviceName;
}

void CMelsecRangeInfo::SetWordDefaults()
{
    RangeMin = -kDefaultLimit;
    RangeMax = kDefaultLimit;
    RangeFlp = 0;
    Scale = 1;
    ScaleMin = -kDefaultLimit;
    ScaleMax = kDefaultLimit;
    ScalePoint = kDefaultScalePoint;
}

void CMelsecRangeInfo::SetBitDefaults()
{
    InputDataType = kBit;
    RangeMin = 0;
    RangeMax = 1;
    ScaleMin = 0;
    ScaleMax = 1;
    RangeFlp = 0;
    ScalePoint = 0;
}

const char* CMelsecRangeInfo::TypeName(int type)
{
    return type >= 0 && type < kTypeCount ? kTypeNames[type] : "";
}

int CMelsecRangeInfo::TypeOfName(const std::string& name)
{
    for (int type = 0; type < kTypeCount; ++type) {
        if (RowCheckRules::SameText(name, kTypeNames[type]))
            return type;
    }
    return -1;
}

int CMelsecRangeInfo::RegisterWidth(int type)
{
    switch (type) {
    case kInt32:
    case kUInt32:
    case kFloat:
        return 2;
    case kDouble:
        return 4;
    default:
        return 1;
    }
}
