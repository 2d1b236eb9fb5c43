// The per-channel accessors over the channel records, record creation and
// copying, and the check of a typed row of the channel list.

#include "drivers/mx100/CMx100.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/mx100/Mx100RowCheck.h"

#include <algorithm>

namespace {

using Mx100Models::kChannels;

bool IsLevel(int level)
{
    return level >= 0 && level < CRangeInfo::kAlarmLevels;
}

} // namespace

double CMx100::GetChannelRangeMax(int channel)
{
    return Record(channel).GetRangeMax();
}

double CMx100::GetChannelRangeMin(int channel)
{
    return Record(channel).GetRangeMin();
}

int CMx100::GetChannelRangeDecimals(int channel)
{
    return std::max(0, Record(channel).RangeFlp);
}

int CMx100::GetChannelDisplayDecimals(int channel)
{
    return Record(channel).RangeFlp;
}

bool CMx100::IsChannelScaled(int channel)
{
    return Record(channel).Scale != 0;
}

double CMx100::GetChannelScaleMax(int channel)
{
    return Record(channel).GetScaleMax();
}

double CMx100::GetChannelScaleMin(int channel)
{
    return Record(channel).GetScaleMin();
}

int CMx100::GetChannelScaleDecimals(int channel)
{
    return std::max(0, Record(channel).ScalePoint);
}

int CMx100::GetChannelScaleDisplayDecimals(int channel)
{
    return Record(channel).ScalePoint;
}

std::string CMx100::GetChannelUnit(int channel)
{
    return Record(channel).Unit;
}

void CMx100::SetChannelAlarmType(int channel, int level, int kind)
{
    if (IsLevel(level))
        Record(channel).AlarmType[level] = kind;
}

int CMx100::GetChannelAlarmType(int channel, int level)
{
    return IsLevel(level) ? Record(channel).AlarmType[level] : 0;
}

void CMx100::SetChannelAlarmValueRaw(int channel, int level, int value)
{
    if (IsLevel(level))
        Record(channel).AlarmValue[level] = value;
}

int CMx100::GetChannelAlarmValueRaw(int channel, int level)
{
    return IsLevel(level) ? Record(channel).AlarmValue[level] : 0;
}

void CMx100::SetChannelAlarmValue(int channel, int level, double value)
{
    Record(channel).SetAlarmValue(level, value);
}

double CMx100::GetChannelAlarmValue(int channel, int level)
{
    return Record(channel).GetAlarmValue(level);
}

void CMx100::SetChannelAlarmHystRaw(int channel, int level, int value)
{
    if (IsLevel(level))
        Record(channel).AlarmHist[level] = value;
}

int CMx100::GetChannelAlarmHystRaw(int channel, int level)
{
    return IsLevel(level) ? Record(channel).AlarmHist[level] : 0;
}

void CMx100::SetChannelAlarmHysteresis(int channel, int level, double value)
{
    Record(channel).SetAlarmHysteresis(level, value);
}

double CMx100::GetChannelAlarmHysteresis(int channel, int level)
{
    return Record(channel).GetAlarmHysteresis(level);
}

void CMx100::SetChannelAlarmRelay(int channel, int level, const std::string& relay)
{
    if (IsLevel(level))
        Record(channel).AlarmRelayNo[level] = relay;
}

std::string CMx100::GetChannelAlarmRelay(int channel, int level)
{
    return IsLevel(level) ? Record(channel).AlarmRelayNo[level] : std::string();
}

void CMx100::SetChannelAlarmColor(int channel, int level, COLORREF color)
{
    if (IsLevel(level))
        Record(channel).AlarmColor[level] = color;
}

COLORREF CMx100::GetChannelAlarmColor(int channel, int level)
{
    return IsLevel(level) ? Record(channel).AlarmColor[level] : 0;
}

CRangeInfo* CMx100::GetRangeInfo(int channel)
{
    return channel >= 0 && channel < kChannels ? &Record(channel) : nullptr;
}

void CMx100::SetRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel >= 0 && channel < kChannels)
        Record(channel).CopyFrom(record);
}

// The record keeps its place in the layout: its channel number and module.
void CMx100::AssignRangeInfo(int channel, const CRangeInfo& record)
{
    if (channel < 0 || channel >= kChannels)
        return;
    CMx100RangeInfo& target = Record(channel);
    const int loggerChannel = target.LoggerChannel;
    const int moduleType = target.ModuleType;
    const auto* own = dynamic_cast<const CMx100RangeInfo*>(&record);
    if (record.LoggerType == DeviceKind::Mx100 && own != nullptr)
        target.Assign(*own);
    else
        target.CRangeInfo::CopyFrom(record);
    target.LoggerChannel = loggerChannel;
    target.ModuleType = moduleType;
}

CRangeInfo* CMx100::CreateRangeInfo()
{
    return new CMx100RangeInfo();
}

void CMx100::DeleteRangeInfo(CRangeInfo* record)
{
    delete record;
}

void CMx100::GetValueTypes(std::vector<int>& types, const CRangeInfo*)
{
    types = { 0, 1, 2 };
}

bool CMx100::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys)
{
    auto* own = dynamic_cast<CMx100RangeInfo*>(record);
    if (own == nullptr)
        return CV4Logger::CheckChannelSettings(record, firstColumn, fields, relayChoices, columnKeys);
    CMx100RangeInfo row(*own);
    Mx100RowCheck check(*this, row, relayChoices);
    if (!check.Run(firstColumn, fields, columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    own->Assign(row);
    return true;
}
