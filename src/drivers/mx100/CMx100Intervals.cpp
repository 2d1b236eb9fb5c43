// The measuring interval of each slot and the three FIFO intervals derived
// from them.

#include "drivers/mx100/CMx100.h"

#include <algorithm>
#include <vector>

namespace {

using namespace Mx100Models;

constexpr int kFastest = 10;
constexpr int kStandard = 100;
constexpr int kVtdFastest = 500;
constexpr int kSlowInputFastest = 50;
constexpr int kCandidateIntervals[] = { 1000, 2000, 5000 };

// The shortest interval the module of the code measures at; 0 when it sets none.
int ModuleMinimum(int code)
{
    if (code == kUniversalH04 || code == kDigital5V || code == kDigital24V || code == kCan || code == kCanDouble
        || code == kCanTriple)
        return kFastest;
    if (code == kUniversalM10 || code == kFourWireRtd || IsStrainModule(code) || code == kPulse)
        return kStandard;
    return code == kVtd ? kVtdFastest : 0;
}

bool Holds(const std::vector<int>& values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void CMx100::SetModuleIntervals(int milliseconds)
{
    SetModuleInterval(milliseconds);
}

void CMx100::SetModuleInterval(int milliseconds)
{
    for (int slot = 0; slot < kSlots; ++slot)
        if (Mx100Models::IsInputModule(m_context->ModuleType[static_cast<std::size_t>(slot)]))
            m_context->ModuleInterval[static_cast<std::size_t>(slot)] = milliseconds;
}

int CMx100::SetModuleIntervalOf(int slot, int milliseconds)
{
    if (IsSlot(slot))
        m_context->ModuleInterval[static_cast<std::size_t>(slot)] = milliseconds;
    return slot;
}

int CMx100::GetModuleIntervalOf(int slot) const
{
    return IsSlot(slot) ? m_context->ModuleInterval[static_cast<std::size_t>(slot)] : 0;
}

// An interval of 0 met on the way lets the next slot's interval take over.
int CMx100::GetMinimumInterval()
{
    int shortest = 0;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!Mx100Models::IsInputModule(m_context->ModuleType[static_cast<std::size_t>(slot)]))
            continue;
        const int interval = m_context->ModuleInterval[static_cast<std::size_t>(slot)];
        shortest = shortest == 0 ? interval : std::min(shortest, interval);
    }
    return shortest;
}

bool CMx100::NormalizeIntervals()
{
    for (int slot = 0; slot < kSlots; ++slot)
        RaiseToModuleMinimum(slot);
    ShareWideModuleIntervals();
    RaiseForSlowInputs();
    DeriveFifoIntervals();
    return true;
}

bool CMx100::TakeModuleIntervalsFromUnit()
{
    if (!Enable)
        return true;
    if (!Connected)
        return false;
    for (int slot = 0; slot < kSlots; ++slot)
        m_context->ModuleInterval[static_cast<std::size_t>(slot)] = daqmx::ReadInt32(m_context->ConfigData.data(),
            daqmx::config::ModuleEntry(slot) + daqmx::config::kModuleInterval);
    return NormalizeIntervals();
}

void CMx100::RaiseToModuleMinimum(int slot)
{
    const int code = m_context->ModuleType[static_cast<std::size_t>(slot)];
    int& interval = m_context->ModuleInterval[static_cast<std::size_t>(slot)];
    if (!Mx100Models::IsInputModule(code))
        interval = 0;
    else if (interval != 0)
        interval = std::max(interval, ModuleMinimum(code));
}

void CMx100::ShareWideModuleIntervals()
{
    const auto& types = m_context->ModuleType;
    auto& intervals = m_context->ModuleInterval;
    auto follow = [&](int slot, int next, int follower) {
        if (next < kSlots && types[static_cast<std::size_t>(next)] == follower)
            intervals[static_cast<std::size_t>(next)] = intervals[static_cast<std::size_t>(slot)];
    };
    int start = -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        const int code = types[static_cast<std::size_t>(slot)];
        if (code == kVtd && start < 0) {
            follow(slot, slot + 1, kVtd);
            follow(slot, slot + 2, kVtd);
            start = slot;
        } else if (start >= 0 && slot - start >= 2) {
            start = -1;
        }
        if (code == kCanDouble || code == kCanTriple)
            follow(slot, slot + 1, kCanContinued);
        if (code == kCanTriple)
            follow(slot, slot + 2, kCanContinued);
    }
}

// Temperature inputs of the four-channel universal module need 50 ms.
void CMx100::RaiseForSlowInputs()
{
    for (int i = 0; i < ChannelMax; ++i) {
        const CMx100RangeInfo& record = Record(i);
        if (record.ModuleType != kUniversalH04
            || (record.Mode != "TC" && record.Mode != "RTD1" && record.Mode != "RTD2" && record.Mode != "RRJC(TC)"))
            continue;
        int& interval = m_context->ModuleInterval[static_cast<std::size_t>(GetSlotOfChannel(i))];
        interval = std::max(interval, kSlowInputFastest);
    }
}

// The distinct slot intervals, filled up from the present FIFO intervals and
// the usual ones when there are fewer than three.
void CMx100::DeriveFifoIntervals()
{
    std::vector<int> chosen;
    for (int interval : m_context->ModuleInterval)
        if (interval > 0 && !Holds(chosen, interval))
            chosen.push_back(interval);
    std::sort(chosen.begin(), chosen.end());
    if (chosen.size() > daqmx::kFifos)
        chosen.resize(daqmx::kFifos);
    std::vector<int> candidates;
    for (int interval : m_context->SelInterval)
        if (!Holds(candidates, interval))
            candidates.push_back(interval);
    for (int interval : kCandidateIntervals)
        if (candidates.size() < daqmx::kFifos && !Holds(candidates, interval))
            candidates.push_back(interval);
    std::sort(candidates.begin(), candidates.end());
    for (int interval : candidates)
        if (chosen.size() < daqmx::kFifos && !Holds(chosen, interval))
            chosen.push_back(interval);
    std::sort(chosen.begin(), chosen.end());
    std::copy(chosen.begin(), chosen.end(), m_context->SelInterval.begin());
}
