// The DO outputs: their records, the relays of the DO modules, the settings
// sent to and read back from the unit, and the COM outputs switched while
// measuring.

#include "drivers/mw100/CMw100.h"

#include "core/TextUtility.h"
#include "drivers/mw100/Mw100Protocol.h"
#include "drivers/mw100/Mw100ReadBack.h"
#include "drivers/mw100/Mw100Transfer.h"

#include <cstdlib>

namespace {

using Mw100Models::IsOutputNumber;
using Mw100Models::OutputIndex;

constexpr int kAlarmOutputs = 0x1;
constexpr int kComOutputs = 0x2;
constexpr int kFailOutputs = 0x4;
constexpr int kErrorOutputs = 0x8;
constexpr int kStrict = 0x100;

// The number of a channel text; 0 for none.
int OutputNumber(const std::string& channel)
{
    return std::atoi(channel.c_str());
}

bool PassesDoFilter(int type, int filter, bool clientMode)
{
    if (filter == 0)
        return true;
    switch (type) {
    case CMw100DoInfo::kAlarm:
        return (filter & kAlarmOutputs) != 0 || ((filter & kStrict) == 0 && clientMode);
    case CMw100DoInfo::kCom:
        return (filter & kComOutputs) != 0;
    case CMw100DoInfo::kFail:
        return (filter & kFailOutputs) != 0;
    case CMw100DoInfo::kError:
        return (filter & kErrorOutputs) != 0;
    default:
        return false;
    }
}

} // namespace

std::optional<bool> CMw100::SkipRule() const
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    return std::nullopt;
}

bool CMw100::IsModuleAt(int slot, int code) const
{
    return slot >= 0 && slot < Mw100Models::kSlots && m_context->ModuleType[static_cast<std::size_t>(slot)] == code;
}

void CMw100::SetDoInfo(int number, const CMw100DoInfo& record)
{
    if (IsOutputNumber(number))
        m_context->DoInfo[OutputIndex(number)] = record;
}

void CMw100::MarkDoUsedByAlarm(int number)
{
    CMw100DoInfo record = GetDoInfo(number);
    record.DoComUseAlarm = 1;
    SetDoInfo(number, record);
}

CMw100DoInfo CMw100::GetDoInfo(int number) const
{
    return IsOutputNumber(number) ? m_context->DoInfo[OutputIndex(number)] : CMw100DoInfo();
}

int CMw100::GetDoChannelList(std::vector<std::string>& names, int filter)
{
    names.clear();
    const bool clientMode = m_context->ModbusSettings.ModbusClientMode != 0;
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot) {
        if (!IsModuleAt(slot, Mw100Models::kDoModule))
            continue;
        for (int relay = 1; relay <= Mw100Models::kChannelsPerSlot; ++relay) {
            const int number = slot * Mw100Models::kChannelsPerSlot + relay;
            if (PassesDoFilter(m_context->DoInfo[OutputIndex(number)].Type, filter, clientMode))
                names.push_back(FormatText("%02d", number));
        }
    }
    return static_cast<int>(names.size());
}

bool CMw100::IsComDo(int number) const
{
    return IsOutputNumber(number) && m_context->DoInfo[OutputIndex(number)].Type == CMw100DoInfo::kCom;
}

bool CMw100::SendDoSettings()
{
    if (const auto skip = SkipRule())
        return *skip;
    if (m_context->UnitRunning)
        return true;
    std::vector<std::string> numbers;
    GetDoChannelList(numbers, 0);
    for (const std::string& text : numbers) {
        const int number = OutputNumber(text);
        if (!Exchange(Mw100Transfer::DoSettingCommand(number, m_context->DoInfo[OutputIndex(number)])))
            return false;
    }
    return true;
}

bool CMw100::ReceiveDoSettings()
{
    if (const auto skip = SkipRule())
        return *skip;
    std::vector<std::string> lines;
    if (!ReadReplyList("XD?", lines))
        return false;
    for (CMw100DoInfo& record : m_context->DoInfo)
        record.Type = CMw100DoInfo::kAlarm;
    for (const std::string& line : lines)
        Mw100ReadBack::ApplyDoSettingLine(line, m_context->DoInfo);
    return true;
}

bool CMw100::SetDoValue(const std::string& channel, bool on)
{
    if (const auto skip = SkipRule())
        return *skip;
    Mw100Context& c = *m_context;
    const int number = OutputNumber(channel);
    for (int n = 1; n <= Mw100Context::kOutputs; ++n) {
        if ((channel.empty() || n == number) && IsComDo(n)) {
            c.DoPending[OutputIndex(n)] = 1;
            c.DoValue[OutputIndex(n)] = on ? 1 : 0;
        }
    }
    return true;
}

void CMw100::RequestDoState(const std::string& channel, int state)
{
    const int number = OutputNumber(channel);
    if (!IsOutputNumber(number))
        return;
    m_context->DoValue[OutputIndex(number)] = state != 0 ? 1 : 0;
    m_context->DoPending[OutputIndex(number)] = 1;
}

int CMw100::GetDoState(const std::string& channel) const
{
    const int number = OutputNumber(channel);
    return IsOutputNumber(number) ? m_context->DoValue[OutputIndex(number)] : 0;
}

bool CMw100::ExecuteDoOutput()
{
    if (const auto skip = SkipRule())
        return *skip;
    Mw100Context& c = *m_context;
    for (int n = 1; n <= Mw100Context::kOutputs; ++n) {
        if (!IsComDo(n) || c.DoPending[OutputIndex(n)] == 0)
            continue;
        // A refusal stays in ErrorMessage; the next request sends again.
        Exchange(FormatText("VD %02d,%s", n, c.DoValue[OutputIndex(n)] != 0 ? "ON" : "OFF"));
        c.DoPending[OutputIndex(n)] = 0;
    }
    return true;
}

bool CMw100::ReadDoStates()
{
    if (const auto skip = SkipRule())
        return *skip;
    std::vector<std::string> lines;
    if (!ReadReplyList("VF0", lines))
        return false;
    for (const std::string& line : lines)
        Mw100ReadBack::ApplyRelayStateLine(line, m_context->DoValue);
    return true;
}
