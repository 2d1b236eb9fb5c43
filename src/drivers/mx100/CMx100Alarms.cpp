// Alarm settings changed during a measurement, sent level by level, and the
// alarm acknowledgement, which also switches every manual DO output off.

#include "drivers/mx100/CMx100.h"

#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace {

constexpr std::int32_t kFourLevelStyle = 0x2100000;
constexpr int kAcknowledgeAlarms = 3;

} // namespace

CMx100::Guard CMx100::OutputGuard(bool needsAoPwmModule) const
{
    if (!Enable)
        return Guard::Done;
    if (!Connected)
        return Guard::Fail;
    return needsAoPwmModule && !m_context->HasAoPwmModule ? Guard::Done : Guard::Proceed;
}

void CMx100::SetChannelAlarm(int channel, int level, int kind, double value, double hysteresis)
{
    if (channel < 0 || channel >= Mx100Context::kChannels || level < 0 || level >= CRangeInfo::kAlarmLevels)
        return;
    CMx100RangeInfo& record = Record(channel);
    record.AlarmType[level] = kind;
    record.SetAlarmValue(level, value);
    record.SetAlarmHysteresis(level, hysteresis);
    m_context->AlarmChanged[static_cast<std::size_t>(channel)] = 1;
}

int CMx100::UnitAlarmLevels() const
{
    return daqmx::ReadInt32(m_context->ConfigData.data(), daqmx::config::kStyle) > kFourLevelStyle ? 4 : 2;
}

void CMx100::WalkChangedAlarms(const std::function<void(int, int, int, int, int)>& send)
{
    Mx100Context& c = *m_context;
    const int levels = UnitAlarmLevels();
    for (int i = 0; i < std::min(ChannelMax, Mx100Context::kChannels); ++i) {
        if (!c.AlarmChanged[static_cast<std::size_t>(i)])
            continue;
        const CMx100RangeInfo& record = Record(i);
        for (int l = 0; l < levels; ++l)
            send(l + 1, record.LoggerChannel, record.AlarmType[l], record.AlarmValue[l], record.AlarmHist[l]);
        c.AlarmChanged[static_cast<std::size_t>(i)] = 0;
    }
}

void CMx100::SendAlarmSettings()
{
    if (!Enable)
        return;
    if (!Connected) {
        PrintAlarmSettings();
        return;
    }
    const int handle = m_context->ConnectionHandle;
    WalkChangedAlarms([handle](int level, int channel, int type, int value, int hysteresis) {
        daqmx::setAlarmMX(handle, level, channel, channel, type, value, hysteresis);
    });
}

void CMx100::SendChangedAlarms()
{
    PrintAlarmSettings();
}

void CMx100::PrintAlarmSettings()
{
    WalkChangedAlarms([](int level, int channel, int type, int value, int hysteresis) {
        std::printf("%d  %d  %d  %d  %d  %d\n", level, channel, channel, type, value, hysteresis);
    });
    std::fflush(stdout);
}

bool CMx100::AlarmAck()
{
    if (const Guard guard = OutputGuard(false); guard != Guard::Proceed)
        return guard == Guard::Done;
    std::lock_guard<std::recursive_mutex> guard(RequestLock);
    SetDoValue(std::string(), false);
    ExecuteDoOutput();
    daqmx::initSystemMX(m_context->ConnectionHandle, kAcknowledgeAlarms);
    return true;
}
