// The DO outputs: which alarms drive which relay, manual output values
// requested and written to the unit, and the relay states as the unit
// outputs them.

#include "drivers/mx100/CMx100.h"

#include "core/TextUtility.h"
#include "drivers/mx100/DaqmxApi.h"

#include <cstdlib>
#include <cstring>

namespace {

using namespace Mx100Models;
namespace cfg = daqmx::config;

bool IsOutputNumber(int n)
{
    return n >= 1 && n <= kChannels;
}

// The output number a text names; 0 for none.
int OutputNumber(const std::string& text)
{
    const int n = std::atoi(text.c_str());
    return IsOutputNumber(n) ? n : 0;
}

bool PassesDoFilter(int type, int filter)
{
    switch (type) {
    case CMx100DoInfo::kAlarm:
        return (filter & 0x1) != 0;
    case CMx100DoInfo::kManual:
        return (filter & 0x2) != 0;
    case CMx100DoInfo::kFail:
        return (filter & 0x4) != 0;
    case CMx100DoInfo::kError:
        return (filter & 0x8) != 0;
    default:
        return false;
    }
}

} // namespace

std::vector<int> CMx100::OutputNumbers(int code, int perModule) const
{
    std::vector<int> numbers;
    for (int slot = 0; slot < kSlots; ++slot)
        if (m_context->ModuleType[static_cast<std::size_t>(slot)] == code)
            for (int k = 0; k < perModule; ++k)
                numbers.push_back(slot * kChannelsPerSlot + k + 1);
    return numbers;
}

int CMx100::GetDoChannelList(std::vector<std::string>& names, int filter)
{
    names.clear();
    for (int n : OutputNumbers(kDoModule, kOutputsPerDoModule))
        if (filter == 0 || PassesDoFilter(DoRecord(n).Type, filter))
            names.push_back(FormatText("%02d", n));
    return static_cast<int>(names.size());
}

bool CMx100::IsDoChannelValid(int channelNumber)
{
    return IsOutputNumber(channelNumber) && DoRecord(channelNumber).Type == CMx100DoInfo::kManual;
}

bool CMx100::SendDoSettings()
{
    if (const Guard guard = OutputGuard(false); guard != Guard::Proceed)
        return guard == Guard::Done;
    for (int n : OutputNumbers(kDoModule, kOutputsPerDoModule)) {
        const CMx100DoInfo& info = DoRecord(n);
        unsigned char* entry = ChannelEntry(n);
        daqmx::WriteInt32(entry, cfg::kMeasured, 1);
        daqmx::WriteInt32(entry, cfg::kDoType, info.Type);
        daqmx::WriteInt32(entry, cfg::kDeenergize, info.Deenergize);
        daqmx::WriteInt32(entry, cfg::kHold, info.Hold);
        std::memset(entry + cfg::kRelayAlarms, 0, cfg::kRelayAlarmsSize);
        if (info.Type == CMx100DoInfo::kAlarm)
            MapRelayAlarms(n, entry + cfg::kRelayAlarms);
    }
    return true;
}

void CMx100::MapRelayAlarms(int n, unsigned char* map) const
{
    const std::string relay = FormatText("%02d", n);
    for (int j = 0; j < std::min(ChannelMax, kChannels); ++j) {
        const CMx100RangeInfo& record = Record(j);
        if (record.LoggerChannel < 1 || record.LoggerChannel > kChannels)
            continue;
        for (int l = 0; l < daqmx::kAlarmLevels; ++l) {
            const std::string& text = record.AlarmRelayNo[l];
            if (record.AlarmType[l] <= 0 || text.size() < 2 || std::atoi(text.c_str()) / 100 != EntryNo
                || text.compare(text.size() - 2, 2, relay) != 0)
                continue;
            map[(record.LoggerChannel - 1) * daqmx::kAlarmLevels + l] = 1;
        }
    }
}

bool CMx100::ReceiveDoSettings()
{
    if (const Guard guard = OutputGuard(false); guard != Guard::Proceed)
        return guard == Guard::Done;
    for (int n : OutputNumbers(kDoModule, kOutputsPerDoModule)) {
        const unsigned char* entry = ChannelEntry(n);
        CMx100DoInfo& info = DoRecord(n);
        info.Type = daqmx::ReadInt32(entry, cfg::kDoType);
        info.Deenergize = daqmx::ReadInt32(entry, cfg::kDeenergize);
        info.Hold = daqmx::ReadInt32(entry, cfg::kHold);
    }
    return true;
}

bool CMx100::SetDoValue(const std::string& channel, bool on)
{
    if (const Guard guard = OutputGuard(false); guard != Guard::Proceed)
        return guard == Guard::Done;
    Mx100Context& c = *m_context;
    const daqmx::DoData request { 1, on ? 1 : 0 };
    if (!channel.empty()) {
        const int n = OutputNumber(channel);
        if (n != 0 && DoRecord(n).Type == CMx100DoInfo::kManual)
            c.DoData[static_cast<std::size_t>(n - 1)] = request;
        return true;
    }
    for (int n = 1; n <= kChannels; ++n)
        if (DoRecord(n).Type == CMx100DoInfo::kManual)
            c.DoData[static_cast<std::size_t>(n - 1)] = request;
    return true;
}

bool CMx100::ExecuteDoOutput()
{
    if (const Guard guard = OutputGuard(false); guard != Guard::Proceed)
        return guard == Guard::Done;
    Mx100Context& c = *m_context;
    if (!c.HasDoModule)
        return true;
    TakeRequestedDoStates();
    daqmx::toStyleVersionMX(daqmx::ReadInt32(c.ConfigData.data(), cfg::kStyle));
    if (daqmx::setDODataMX(c.ConnectionHandle, c.DoData.data()) == daqmx::kOk)
        TakeRequestedDoStates();
    return true;
}

void CMx100::TakeRequestedDoStates()
{
    Mx100Context& c = *m_context;
    for (int n : OutputNumbers(kDoModule, kOutputsPerDoModule)) {
        const daqmx::DoData& data = c.DoData[static_cast<std::size_t>(n - 1)];
        if (data.Valid != 0)
            c.DoValue[static_cast<std::size_t>(n - 1)] = data.State != 0 ? 1 : 0;
    }
}

void CMx100::SetDoManual(const std::string& channel, bool manual)
{
    const int n = OutputNumber(channel);
    if (n != 0)
        m_context->DoValue[static_cast<std::size_t>(n - 1)] = manual ? 1 : 0;
}

bool CMx100::GetDoManual(const std::string& channel)
{
    const int n = OutputNumber(channel);
    return n != 0 && m_context->DoValue[static_cast<std::size_t>(n - 1)] != 0;
}

void CMx100::SetDoInfo(int n, const CMx100DoInfo& record)
{
    if (!IsOutputNumber(n))
        return;
    CMx100DoInfo& info = DoRecord(n);
    info.Type = record.Type;
    info.Deenergize = record.Deenergize;
    info.Hold = record.Hold;
}

CMx100DoInfo CMx100::GetDoInfo(int n) const
{
    return IsOutputNumber(n) ? m_context->DoInfo[static_cast<std::size_t>(n - 1)] : CMx100DoInfo();
}
