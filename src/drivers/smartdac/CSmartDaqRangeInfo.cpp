#include "drivers/smartdac/CSmartDaqRangeInfo.h"

#include "acquisition/engine/DeviceKind.h"
#include "core/TextUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int ToScaled(double value, int decimals)
{
    return static_cast<int>(std::clamp<INT64>(
        RoundToDigits(value, decimals), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double FromScaled(int stored, int decimals)
{
    return decimals >= 0 ? stored / std::pow(10.0, decimals) : stored * std::pow(10.0, -decimals);
}

bool IsDeviceLevel(int level)
{
    return level >= 0 && level < CSmartDaqRangeInfo::kDeviceAlarmLevels;
}

} // namespace

CSmartDaqRangeInfo::CSmartDaqRangeInfo()
{
    LoggerType = DeviceKind::SmartDaq;
    Mode = "Volt";
    Range = "2V";
    RangeMin = -20000;
    RangeMax = 20000;
    RangeFlp = 4;
}

CSmartDaqRangeInfo::~CSmartDaqRangeInfo() = default;

int CSmartDaqRangeInfo::SetScaleMin(double value)
{
    if (!IsLogScale())
        return CRangeInfo::SetScaleMin(value);
    LogMin = value;
    return ScaleMin;
}

double CSmartDaqRangeInfo::GetScaleMin() const
{
    return IsLogScale() ? LogMin : CRangeInfo::GetScaleMin();
}

int CSmartDaqRangeInfo::SetScaleMax(double value)
{
    if (!IsLogScale())
        return CRangeInfo::SetScaleMax(value);
    LogMax = value;
    return ScaleMax;
}

double CSmartDaqRangeInfo::GetScaleMax() const
{
    return IsLogScale() ? LogMax : CRangeInfo::GetScaleMax();
}

int CSmartDaqRangeInfo::SetAlarmValue(int level, double value)
{
    if (level < 0 || level >= kAlarmLevels)
        return 0;
    if (IsLogScale()) {
        if (IsDeviceLevel(level))
            LogAlarmValue[level] = value;
        return AlarmValue[level];
    }
    return AlarmValue[level] = ToScaled(value, Scale == 0 ? RangeFlp : ScalePoint);
}

double CSmartDaqRangeInfo::GetAlarmValue(int level) const
{
    if (level < 0 || level >= kAlarmLevels)
        return 0.0;
    if (IsLogScale())
        return IsDeviceLevel(level) ? LogAlarmValue[level] : 0.0;
    return FromScaled(AlarmValue[level], Scale == 0 ? RangeFlp : ScalePoint);
}

void CSmartDaqRangeInfo::CopyFrom(const CRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    if (const auto* own = dynamic_cast<const CSmartDaqRangeInfo*>(&other))
        CopyAddedFields(*own);
}

void CSmartDaqRangeInfo::Reset()
{
    const std::string dop6 = DOP6, dop7 = DOP7, dop8 = DOP8, dop9 = DOP9;
    const CSmartDaqRangeInfo fresh;
    CopyAddedFields(fresh);
    DOP6 = dop6;
    DOP7 = dop7;
    DOP8 = dop8;
    DOP9 = dop9;
    Unit.clear();
    std::fill(std::begin(AlarmType), std::end(AlarmType), 0);
    std::fill(std::begin(AlarmValue), std::end(AlarmValue), 0);
    DeltaChannel = 0;
}

void CSmartDaqRangeInfo::Assign(const CSmartDaqRangeInfo& other)
{
    if (&other != this)
        *this = other;
}

bool CSmartDaqRangeInfo::IsEqualFull(const CSmartDaqRangeInfo& other) const
{
    return IsEqual(other) && AddedFieldsEqual(other);
}

void CSmartDaqRangeInfo::CopyAddedFields(const CSmartDaqRangeInfo& other)
{
    AverageNum = other.AverageNum;
    Bias = other.Bias;
    std::copy(std::begin(other.AlarmDoType), std::end(other.AlarmDoType), std::begin(AlarmDoType));
    std::copy(std::begin(other.AlarmDetect), std::end(other.AlarmDetect), std::begin(AlarmDetect));
    std::copy(std::begin(other.LogAlarmValue), std::end(other.LogAlarmValue), std::begin(LogAlarmValue));
    RjcType = other.RjcType;
    RjcTemp = other.RjcTemp;
    LowCutEnable = other.LowCutEnable;
    LowCutTen = other.LowCutTen;
    LowCutOut = other.LowCutOut;
    BurnOut = other.BurnOut;
    LogMin = other.LogMin;
    LogMax = other.LogMax;
    Filter = other.Filter;
    DOP6 = other.DOP6;
    DOP7 = other.DOP7;
    DOP8 = other.DOP8;
    DOP9 = other.DOP9;
    AOType = other.AOType;
    AOPreset = other.AOPreset;
    AORefChannelType = other.AORefChannelType;
    AORefChannel = other.AORefChannel;
    AOPresetBoot = other.AOPresetBoot;
    AOPresetError = other.AOPresetError;
    AOPresetStop = other.AOPresetStop;
}

bool CSmartDaqRangeInfo::AddedFieldsEqual(const CSmartDaqRangeInfo& o) const
{
    return AverageNum == o.AverageNum && Bias == o.Bias
        && std::equal(std::begin(AlarmDoType), std::end(AlarmDoType), std::begin(o.AlarmDoType))
        && std::equal(std::begin(AlarmDetect), std::end(AlarmDetect), std::begin(o.AlarmDetect))
        && std::equal(std::begin(LogAlarmValue), std::end(LogAlarmValue), std::begin(o.LogAlarmValue))
        && RjcType == o.RjcType && RjcTemp == o.RjcTemp && LowCutEnable == o.LowCutEnable && LowCutTen == o.LowCutTen
        && LowCutOut == o.LowCutOut && BurnOut == o.BurnOut && LogMin == o.LogMin && LogMax == o.LogMax
        && Filter == o.Filter && DOP6 == o.DOP6 && DOP7 == o.DOP7 && DOP8 == o.DOP8 && DOP9 == o.DOP9
        && AOType == o.AOType && AOPreset == o.AOPreset && AORefChannelType == o.AORefChannelType
        && AORefChannel == o.AORefChannel && AOPresetBoot == o.AOPresetBoot && AOPresetError == o.AOPresetError
        && AOPresetStop == o.AOPresetStop;
}
