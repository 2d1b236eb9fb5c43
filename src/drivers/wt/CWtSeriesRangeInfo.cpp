/*
 * Keeps the settings of one meter channel, with limits and alarm values as real numbers beside the
 * integer fields of the base record. The scale accessors work on the same two limits as the range
 * accessors, so setting one changes the other. CopyFrom and Assign both copy the base part and
 * then go through CopyWtFields. A field added to this class has to be added there too, or those
 * two copies will leave it out.
 */
#include "drivers/wt/CWtSeriesRangeInfo.h"

#include "acquisition/engine/DeviceKind.h"

#include <algorithm>

namespace {

constexpr char kNoItem[] = "None";

} // namespace

// The base integers are preset to match the real limits: 1000000 with four decimals reads as
// 100.0000, the default of WtRangeMax.
CWtSeriesRangeInfo::CWtSeriesRangeInfo()
{
    LoggerType = DeviceKind::Wt;
    LoggerChannel = 0;
    Mode = kNoItem;
    Range.clear();
    RangeMin = -1000000;
    RangeMax = 1000000;
    RangeFlp = 4;
    for (int level = 0; level < kWtAlarmLevels; ++level) {
        AlarmType[level] = 0;
        AlarmValue[level] = 0;
        AlarmHist[level] = 0;
        AlarmRelayNo[level].clear();
        AlarmColor[level] = kDefaultAlarmColor;
    }
    DeltaFlag = 0;
    DeltaChannel = 0;
}

int CWtSeriesRangeInfo::SetRangeMin(double value)
{
    WtRangeMin = value;
    return 0;
}

double CWtSeriesRangeInfo::GetRangeMin() const
{
    return WtRangeMin;
}

int CWtSeriesRangeInfo::SetRangeMax(double value)
{
    WtRangeMax = value;
    return 0;
}

double CWtSeriesRangeInfo::GetRangeMax() const
{
    return WtRangeMax;
}

int CWtSeriesRangeInfo::SetScaleMin(double value)
{
    return SetRangeMin(value);
}

double CWtSeriesRangeInfo::GetScaleMin() const
{
    return WtRangeMin;
}

int CWtSeriesRangeInfo::SetScaleMax(double value)
{
    return SetRangeMax(value);
}

double CWtSeriesRangeInfo::GetScaleMax() const
{
    return WtRangeMax;
}

// Returns 0 for an ignored level as well, so the result does not tell whether the value was
// stored.
int CWtSeriesRangeInfo::SetAlarmValue(int level, double value)
{
    if (IsWtLevel(level))
        WtAlarmVal[level] = value;
    return 0;
}

double CWtSeriesRangeInfo::GetAlarmValue(int level) const
{
    return IsWtLevel(level) ? WtAlarmVal[level] : 0.0;
}

int CWtSeriesRangeInfo::SetAlarmHysteresis(int level, double value)
{
    if (IsWtLevel(level))
        WtAlarmHis[level] = value;
    return 0;
}

double CWtSeriesRangeInfo::GetAlarmHysteresis(int level) const
{
    return IsWtLevel(level) ? WtAlarmHis[level] : 0.0;
}

// A nonzero Scale selects the scale's decimals: with RangeFlp 4 and ScalePoint 2 the result is 2,
// and with Scale 0 it is 4.
int CWtSeriesRangeInfo::GetEffectiveDecimals() const
{
    return Scale != 0 ? GetScaleDecimals() : GetRangeDecimals();
}

void CWtSeriesRangeInfo::SetRangeDecimals(int decimals)
{
    RangeFlp = decimals;
}

// The setter stores the number unchanged; a negative one is read as 0 here.
int CWtSeriesRangeInfo::GetRangeDecimals() const
{
    return std::max(RangeFlp, 0);
}

void CWtSeriesRangeInfo::SetScaleDecimals(int decimals)
{
    ScalePoint = decimals;
}

int CWtSeriesRangeInfo::GetScaleDecimals() const
{
    return std::max(ScalePoint, 0);
}

void CWtSeriesRangeInfo::CopyFrom(const CRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    // The cast gives null for a record of another type, and the WT fields then keep their previous
    // values.
    if (const auto* wt = dynamic_cast<const CWtSeriesRangeInfo*>(&other))
        CopyWtFields(*wt);
}

void CWtSeriesRangeInfo::Assign(const CWtSeriesRangeInfo& other)
{
    CRangeInfo::CopyFrom(other);
    CopyWtFields(other);
}

void CWtSeriesRangeInfo::CopyWtFields(const CWtSeriesRangeInfo& other)
{
    Function = other.Function;
    Element = other.Element;
    Order = other.Order;
    UnitPrefix = other.UnitPrefix;
    WtRangeMax = other.WtRangeMax;
    WtRangeMin = other.WtRangeMin;
    std::copy(std::begin(other.WtAlarmVal), std::end(other.WtAlarmVal), WtAlarmVal);
    std::copy(std::begin(other.WtAlarmHis), std::end(other.WtAlarmHis), WtAlarmHis);
}

// "U" with element "1" and order "3" becomes "U:1:3". An empty element is left out with its colon,
// giving "U:3".
void CWtSeriesRangeInfo::SetItemName(const std::string& text, const std::string& element, const std::string& order)
{
    Mode = text;
    if (text == kNoItem)
        return;
    if (!element.empty())
        Mode += ":" + element;
    if (!order.empty())
        Mode += ":" + order;
}
