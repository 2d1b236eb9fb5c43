// The strain balance and its reset, for one channel record, every record or
// a list of them; only channels of the strain modules are asked for.

#include "drivers/mx100/CMx100.h"

#include "drivers/mx100/DaqmxApi.h"

#include <algorithm>

bool CMx100::HasStrainModule() const
{
    return std::any_of(m_context->ModuleType.begin(), m_context->ModuleType.end(), Mx100Models::IsStrainModule);
}

bool CMx100::HasBalanceModules()
{
    return HasStrainModule();
}

bool CMx100::RunBalance(int index)
{
    return RequestBalance(AllOrOne(index), false);
}

bool CMx100::ResetBalance(int index)
{
    return RequestBalance(AllOrOne(index), true);
}

// The list holds zero-based record indices; RequestBalance translates them to logger channels.
bool CMx100::RunBalanceList(const std::vector<int>& indices)
{
    return RequestBalance(indices, false);
}

bool CMx100::ResetBalanceList(const std::vector<int>& indices)
{
    return RequestBalance(indices, true);
}

// The numbers go straight on as record indices, so a logger channel number must not be passed
// here.
bool CMx100::BalanceStrainChannels(const std::vector<int>& channels)
{
    return RunBalanceList(channels);
}

bool CMx100::BalanceAllStrainChannels(int all)
{
    return RunBalance(all);
}

bool CMx100::ResetStrainChannels(const std::vector<int>& channels)
{
    return ResetBalanceList(channels);
}

bool CMx100::ResetAllStrainChannels(int all)
{
    return ResetBalance(all);
}

std::vector<int> CMx100::AllOrOne(int index) const
{
    // A single index is not checked here, because RequestBalance skips those out of range. Any
    // negative index stands for all records laid out by Open.
    if (index >= 0)
        return { index };
    std::vector<int> all;
    for (int i = 0; i < std::min(ChannelMax, Mx100Context::kChannels); ++i)
        all.push_back(i);
    return all;
}

bool CMx100::RequestBalance(const std::vector<int>& indices, bool reset)
{
    if (const Guard guard = OutputGuard(false); guard != Guard::Proceed)
        return guard == Guard::Done;
    Mx100Context& c = *m_context;
    // Requests of an earlier call are wiped, so only this call's channels are marked. An empty
    // list still reaches the library, with no channel marked.
    c.BalanceRequests.fill({ 0, 0 });
    for (int i : indices) {
        if (i < 0 || i >= Mx100Context::kChannels)
            continue;
        // Records are packed while requests are placed by logger channel. If the first slot holds
        // no input module, record 0 may have LoggerChannel kChannelsPerSlot + 1 and then marks
        // entry kChannelsPerSlot.
        const int channel = Record(i).LoggerChannel;
        if (channel < 1 || channel > Mx100Context::kChannels)
            continue;
        if (Mx100Models::IsStrainModule(c.ModuleType[static_cast<std::size_t>((channel - 1) / Mx100Models::kChannelsPerSlot)]))
            c.BalanceRequests[static_cast<std::size_t>(channel - 1)] = { 1, 0 };
    }
    unsigned char results[daqmx::kBalanceResultSize] = {};
    // Success is judged by the return code alone; the per-channel results are not evaluated.
    const int result = reset ? daqmx::resetBalanceMX(c.ConnectionHandle, c.BalanceRequests.data(), results)
                             : daqmx::runBalanceMX(c.ConnectionHandle, c.BalanceRequests.data(), results);
    return result == daqmx::kOk;
}
