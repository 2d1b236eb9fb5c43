// Channel-level settings: the channel-list row check, the alarm settings and
// their "SA" commands, the lists the channel pages offer, the bounds of an
// alarm value, the rate-of-change intervals and the recorder's interval.

#include "drivers/dx_plc/CDXSeries.h"

#include "drivers/dx_plc/DXSeriesContext.h"
#include "drivers/dx_plc/DXSeriesModels.h"
#include "drivers/dx_plc/DXSeriesProtocol.h"
#include "drivers/dx_plc/DXSeriesRowCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace {

constexpr int kDeviceAlarmLevels = 4;
constexpr int kShortestRateInterval = 1;
constexpr int kLongestRateInterval = 32;

} // namespace

bool CDXSeries::CheckChannelSettings(CRangeInfo* record, int firstColumn, const std::vector<std::string>& fields,
    const std::vector<std::string>& relayChoices, const std::vector<int>& columnKeys)
{
    if (record == nullptr)
        return false;
    CDXSeriesRangeInfo row;
    row.CopyFrom(*record);
    DXSeriesRowCheck check(*this, row, relayChoices);
    if (!check.Run(firstColumn, fields, columnKeys)) {
        ErrorMessage = check.Message();
        return false;
    }
    record->CopyFrom(row);
    return true;
}

int CDXSeries::GetModeList(int, std::vector<std::string>& modes)
{
    modes = { "VOLT", "TC", "RTD", "DI" };
    if (DXSeriesModels::IsLargeModel(m_context->TargetLogger))
        modes.emplace_back("1-5V");
    modes.emplace_back("SKIP");
    return static_cast<int>(modes.size());
}

std::string CDXSeries::GetAlarmKindText(int kind)
{
    return DXSeriesProtocol::AlarmKindName(kind);
}

void CDXSeries::GetValueTypes(std::vector<int>& types, const CRangeInfo* record)
{
    types = { 0, 1, 2 };
    if (record != nullptr && record->DeltaFlag != 0)
        types.insert(types.end(), { 3, 4 });
    types.insert(types.end(), { 5, 6, 7, 8 });
}

double CDXSeries::DisplayBound(int kind, const CRangeInfo& record, bool upper)
{
    double lower = 0.0;
    double top = 0.0;
    int decimals = record.RangeFlp;
    GetRangeLimits(record.Mode, record.Range, lower, top, decimals);
    const bool scaled = record.Scale != 0;
    switch (kind) {
    case 1:
    case 2:
    case 7:
    case 8:
        if (scaled)
            return upper ? record.GetScaleMax() : record.GetScaleMin();
        return upper ? top : lower;
    case 3:
    case 4:
        return upper ? top : lower;
    case 5:
    case 6:
        if (!upper)
            return std::pow(10.0, -(scaled ? record.ScalePoint : record.RangeFlp));
        return scaled ? std::fabs(record.GetScaleMax() - record.GetScaleMin()) : top - lower;
    default:
        return upper ? CV4Logger::GetDisplayMax(kind, record) : CV4Logger::GetDisplayMin(kind, record);
    }
}

double CDXSeries::GetDisplayMin(int kind, const CRangeInfo& record)
{
    return DisplayBound(kind, record, false);
}

double CDXSeries::GetDisplayMax(int kind, const CRangeInfo& record)
{
    return DisplayBound(kind, record, true);
}

int CDXSeries::GetAlarmRHInterval()
{
    return m_context->AlarmRHInterval;
}

int CDXSeries::GetAlarmRLInterval()
{
    return m_context->AlarmRLInterval;
}

int CDXSeries::GetAlarmHold()
{
    return m_context->AlarmHold;
}

void CDXSeries::SetAlarmRHInterval(int interval)
{
    m_context->AlarmRHInterval = std::clamp(interval, kShortestRateInterval, kLongestRateInterval);
}

void CDXSeries::SetAlarmRLInterval(int interval)
{
    m_context->AlarmRLInterval = std::clamp(interval, kShortestRateInterval, kLongestRateInterval);
}

void CDXSeries::SetAlarmHold(int hold)
{
    m_context->AlarmHold = hold;
}

void CDXSeries::SetModuleIntervals(int interval)
{
    m_context->DXInterval = interval;
}

int CDXSeries::GetMinimumInterval()
{
    return m_context->DXInterval;
}

void CDXSeries::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    CDXSeriesRangeInfo* record = Record(channel);
    if (record == nullptr || level < 0 || level >= CRangeInfo::kAlarmLevels)
        return;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    record->AlarmType[level] = kind;
    record->SetAlarmValue(level, value);
    record->SetAlarmHysteresis(level, hysteresis);
    m_context->AlarmChanged[static_cast<std::size_t>(channel)] = 1;
}

std::string CDXSeries::ComposeAlarms(int channel, bool withOn)
{
    const CDXSeriesRangeInfo& record = m_context->RangeInfo[static_cast<std::size_t>(channel)];
    int number = record.LoggerChannel;
    if (channel >= ChannelMax) {
        const int math = m_context->CalcChannelNo[static_cast<std::size_t>(channel - ChannelMax)];
        if (math < 0 && withOn)
            return std::string();
        number = math < 0 ? 0 : math + 1;
    }
    std::string text;
    for (int level = 0; level < kDeviceAlarmLevels; ++level) {
        if (level > 0)
            text += ";";
        text += DXSeriesProtocol::AlarmCommand(number, level + 1, record.AlarmType[level], record.Mode == "SKIP",
            record.AlarmValue[level], record.AlarmRelayNo[level], withOn);
    }
    return text;
}

void CDXSeries::SendAlarmSettings()
{
    if (!Enable || !Connected)
        return;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    for (int channel = 0; channel < RecordCount(); ++channel) {
        BYTE& changed = m_context->AlarmChanged[static_cast<std::size_t>(channel)];
        if (changed == 0)
            continue;
        const std::string text = ComposeAlarms(channel, true);
        changed = 0;
        if (text.empty())
            continue;
        SendText(DXSeriesProtocol::CommandLine(text));
        ReadAck();
    }
    SendText(DXSeriesProtocol::CommandLine("UD0"));
    ReadAck();
}

void CDXSeries::SendChangedAlarms()
{
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    for (int channel = 0; channel < RecordCount(); ++channel) {
        BYTE& changed = m_context->AlarmChanged[static_cast<std::size_t>(channel)];
        if (changed == 0)
            continue;
        std::printf("%s\r\n", ComposeAlarms(channel, false).c_str());
        changed = 0;
    }
    std::fflush(stdout);
}
