#include "acquisition/engine/CRangeInfo.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// x * 10^decimals rounded half away from zero. A value beyond the 32-bit range
// is held at the nearest end instead of wrapping into a value of the other sign.
int ScaleToInteger(double value, int decimals)
{
    const INT64 scaled = RoundToDigits(value, decimals);
    return static_cast<int>(
        std::clamp<INT64>(scaled, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Dividing by the exact power of ten keeps 12346 with 4 decimals at 1.2346.
double ScaleToReal(int stored, int decimals)
{
    return decimals >= 0 ? stored / std::pow(10.0, decimals) : stored * std::pow(10.0, -decimals);
}

} // namespace

CRangeInfo::CRangeInfo()
{
    std::fill(std::begin(AlarmColor), std::end(AlarmColor), kDefaultAlarmColor);
}

CRangeInfo::~CRangeInfo() = default;

int CRangeInfo::SetRangeMin(double value)
{
    return RangeMin = ScaleToInteger(value, RangeFlp);
}

double CRangeInfo::GetRangeMin() const
{
    return ScaleToReal(RangeMin, RangeFlp);
}

int CRangeInfo::SetRangeMax(double value)
{
    return RangeMax = ScaleToInteger(value, RangeFlp);
}

double CRangeInfo::GetRangeMax() const
{
    return ScaleToReal(RangeMax, RangeFlp);
}

int CRangeInfo::SetScaleMin(double value)
{
    return ScaleMin = ScaleToInteger(value, ScalePoint);
}

double CRangeInfo::GetScaleMin() const
{
    return ScaleToReal(ScaleMin, ScalePoint);
}

int CRangeInfo::SetScaleMax(double value)
{
    return ScaleMax = ScaleToInteger(value, ScalePoint);
}

double CRangeInfo::GetScaleMax() const
{
    return ScaleToReal(ScaleMax, ScalePoint);
}

int CRangeInfo::SetAlarmValue(int level, double value)
{
    if (!IsLevel(level))
        return 0;
    return AlarmValue[level] = ScaleToInteger(value, AlarmDecimals());
}

double CRangeInfo::GetAlarmValue(int level) const
{
    return IsLevel(level) ? ScaleToReal(AlarmValue[level], AlarmDecimals()) : 0.0;
}

int CRangeInfo::SetAlarmHysteresis(int level, double value)
{
    if (!IsLevel(level))
        return 0;
    return AlarmHist[level] = ScaleToInteger(value, AlarmDecimals());
}

double CRangeInfo::GetAlarmHysteresis(int level) const
{
    return IsLevel(level) ? ScaleToReal(AlarmHist[level], AlarmDecimals()) : 0.0;
}

int CRangeInfo::GetEffectiveDecimals() const
{
    return std::max(AlarmDecimals(), 0);
}

void CRangeInfo::SetRangeDecimals(int decimals)
{
    RangeFlp = decimals;
}

int CRangeInfo::GetRangeDecimals() const
{
    return std::max(RangeFlp, 0);
}

void CRangeInfo::SetScaleDecimals(int decimals)
{
    ScalePoint = decimals;
}

int CRangeInfo::GetScaleDecimals() const
{
    return std::max(ScalePoint, 0);
}

std::string CRangeInfo::GetTitle() const
{
    return Title;
}

void CRangeInfo::SetTitle(const std::string& title)
{
    Title = title;
}

std::string CRangeInfo::GetTagNo() const
{
    return TagNo;
}

void CRangeInfo::SetTagNo(const std::string& tagNo)
{
    TagNo = tagNo;
}

void CRangeInfo::CopyFrom(const CRangeInfo& other)
{
    if (&other != this)
        CRangeInfo::operator=(other);
}

bool CRangeInfo::IsEqual(const CRangeInfo& other) const
{
    if (LoggerType != other.LoggerType || ModuleType != other.ModuleType || Kind != other.Kind || Mode != other.Mode
        || Range != other.Range || RangeMin != other.RangeMin || RangeMax != other.RangeMax
        || RangeFlp != other.RangeFlp || Scale != other.Scale || ScaleMin != other.ScaleMin
        || ScaleMax != other.ScaleMax || ScalePoint != other.ScalePoint || Unit != other.Unit)
        return false;
    for (int level = 0; level < kAlarmLevels; ++level) {
        if (AlarmType[level] != other.AlarmType[level] || AlarmValue[level] != other.AlarmValue[level]
            || AlarmHist[level] != other.AlarmHist[level] || AlarmColor[level] != other.AlarmColor[level]
            || AlarmRelayNo[level] != other.AlarmRelayNo[level])
            return false;
    }
    return DeltaFlag == other.DeltaFlag && DeltaChannel == other.DeltaChannel && Option == other.Option;
}
