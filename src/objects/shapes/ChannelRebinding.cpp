/*
 * Finds a channel again by its saved name, and falls back to the caller's index or name when the
 * lookup cannot answer. The overload without a condition fetches the current one and hands over to
 * the other.
 */
#include "objects/shapes/ChannelRebinding.h"

#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectHost.h"

namespace {

constexpr int kAllChannels = 0;

const CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* app = GetDisplayObjectHost();
    return app != nullptr ? app->GetCurrentCondition() : nullptr;
}

} // namespace

int RebindChannel(const CConditionInfoAll& condition, const std::string& name, int channel)
{
    if (name.empty())
        return channel;
    const int found = condition.FindChannelByName(name, channel);
    // With 8 channels, a found index of 7 is taken, while -1 or 8 leaves the given channel.
    return found >= 0 && found < condition.GetChannelCount(kAllChannels) ? found : channel;
}

int RebindChannel(const std::string& name, int channel)
{
    const CConditionInfoAll* condition = CurrentCondition();
    return condition == nullptr ? channel : RebindChannel(*condition, name, channel);
}

std::string CurrentChannelName(int channel, const std::string& knownName)
{
    const CConditionInfoAll* condition = CurrentCondition();
    return condition != nullptr ? condition->GetTagOrName(channel, true) : knownName;
}
