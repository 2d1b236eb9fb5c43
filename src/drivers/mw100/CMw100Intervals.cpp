// The three scan intervals with the slot groups, kept in step with the
// modules and read back from the unit, and the unit's memory card.

#include "drivers/mw100/CMw100.h"

#include "drivers/mw100/Mw100LineTimeout.h"
#include "drivers/mw100/Mw100Protocol.h"

#include <algorithm>

namespace {

constexpr int kFirstInterval = 1000;
constexpr int kCardTimeout = 60;

} // namespace

void CMw100::SetModuleIntervals(int)
{
    m_context->SelInterval[0] = kFirstInterval;
    m_context->ModuleIntervalGroup.fill(1);
}

int CMw100::GetMinimumInterval()
{
    const auto& intervals = m_context->SelInterval;
    int shortest = intervals[0];
    for (std::size_t g = 1; g < intervals.size(); ++g)
        if (intervals[g] != 0 && intervals[g] <= shortest)
            shortest = intervals[g];
    return shortest == 0 ? kFirstInterval : shortest;
}

void CMw100::SetSelInterval(int group, int milliseconds)
{
    if (group >= 0 && group < Mw100Context::kFifos)
        m_context->SelInterval[static_cast<std::size_t>(group)] = milliseconds;
}

int CMw100::GetSelInterval(int group) const
{
    return group >= 0 && group < Mw100Context::kFifos ? m_context->SelInterval[static_cast<std::size_t>(group)] : 0;
}

void CMw100::SetModuleIntervalGroup(int slot, int group)
{
    if (slot >= 0 && slot < Mw100Models::kSlots)
        m_context->ModuleIntervalGroup[static_cast<std::size_t>(slot)] = group;
}

int CMw100::GetModuleIntervalGroup(int slot) const
{
    return slot >= 0 && slot < Mw100Models::kSlots ? m_context->ModuleIntervalGroup[static_cast<std::size_t>(slot)]
                                                   : 0;
}

bool CMw100::ReadStatusList(const std::string& command, std::vector<std::string>& lines)
{
    SendCommand(Mw100Protocol::CommandLine(command));
    std::string first;
    if (ReadLine(first, Mw100Protocol::kListLineMax - 1) < 0)
        return false;
    if (!Mw100Protocol::IsListStart(first)) {
        ErrorMessage = Mw100Protocol::TrimRight(first);
        return false;
    }
    for (;;) {
        std::string line;
        if (ReadLine(line, Mw100Protocol::kListLineMax - 1) < 0)
            return false;
        if (Mw100Protocol::BeginsWith(line, "EN"))
            return true;
        if (lines.size() < Mw100Protocol::kMaxListLines)
            lines.push_back(line);
    }
}

bool CMw100::ReadIntervals()
{
    if (!Enable)
        return true;
    std::vector<std::string> lines;
    if (!Connected || !ReadStatusList("XV?", lines))
        return false;
    for (const std::string& line : lines) {
        int group = 0;
        int milliseconds = 0;
        if (Mw100Protocol::ParseIntervalLine(line, group, milliseconds))
            m_context->SelInterval[static_cast<std::size_t>(group - 1)] = milliseconds;
    }
    return true;
}

bool CMw100::ReadIntervalGroups()
{
    if (!Enable)
        return true;
    std::vector<std::string> lines;
    if (!Connected || !ReadStatusList("XI?", lines))
        return false;
    for (const std::string& line : lines) {
        int slot = 0;
        int group = 0;
        if (Mw100Protocol::ParseGroupLine(line, slot, group))
            m_context->ModuleIntervalGroup[static_cast<std::size_t>(slot)] = group;
    }
    return true;
}

void CMw100::NormalizeIntervals()
{
    Mw100Context& c = *m_context;
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot) {
        const Mw100Models::ModuleModel* model = Mw100Models::FindModule(c.ModuleType[slot]);
        const int group = c.ModuleIntervalGroup[slot];
        if (model == nullptr || group < 1 || group > Mw100Context::kFifos)
            continue;
        int& interval = c.SelInterval[static_cast<std::size_t>(group - 1)];
        if (interval > 0 && interval < model->ShortestInterval)
            interval = model->ShortestInterval;
    }
    for (int slot = 0; slot < Mw100Models::kSlots; ++slot) {
        const int code = c.ModuleType[slot];
        const int continued = code == Mw100Models::kVtd ? code : Mw100Models::kCanContinued;
        const int covered = Mw100Models::CoveredSlots(code);
        int next = slot + 1;
        for (; next <= slot + covered && next < Mw100Models::kSlots && c.ModuleType[next] == continued; ++next)
            c.ModuleIntervalGroup[next] = c.ModuleIntervalGroup[slot];
        slot = next - 1;
    }
}

void CMw100::SetCardInfo(const int values[5])
{
    Mw100Context& c = *m_context;
    c.CFInfoOk = values[0];
    c.CFInfoEnable = values[1];
    c.CFInfoMaxSize = values[2];
    c.CFInfoFreeSize = values[3];
    c.CFInfoWriteMode = values[4];
}

void CMw100::GetCardInfo(int values[5]) const
{
    const Mw100Context& c = *m_context;
    values[0] = c.CFInfoOk;
    values[1] = c.CFInfoEnable;
    values[2] = c.CFInfoMaxSize;
    values[3] = c.CFInfoFreeSize;
    values[4] = c.CFInfoWriteMode;
}

bool CMw100::FormatCard()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    bool accepted = false;
    {
        Mw100LineTimeout timeout(m_context->Socket, kCardTimeout);
        accepted = Exchange("MF0");
    }
    return accepted && ReadCardInfo();
}

bool CMw100::ReadCardInfo()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    const int cleared[5] = {};
    SetCardInfo(cleared);
    SendCommand(Mw100Protocol::CommandLine("ME0"));
    std::string line;
    if (ReadLine(line, Mw100Protocol::kListLineMax) < 0 || !Mw100Protocol::IsListStart(line))
        return true;
    if (ReadLine(line, Mw100Protocol::kListLineMax) < 0 || Mw100Protocol::BeginsWith(line, "E"))
        return true;
    Mw100Context& c = *m_context;
    c.CFInfoOk = 1;
    c.CFInfoEnable = 1;
    c.CFInfoWriteMode = 1;
    Mw100Protocol::ParseCardLine(line, c.CFInfoFreeSize, c.CFInfoMaxSize);
    ReadLine(line, Mw100Protocol::kListLineMax);
    return true;
}
