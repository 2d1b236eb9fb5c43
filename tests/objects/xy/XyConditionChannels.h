#pragma once
// The condition set of the XY graph tests: channel i is tagged tags[i] (an
// empty tag leaves it none), named "CH<i + 1>" and shows 10 * i ... 100 * (i + 1).

#include "model/CConditionInfoAll.h"

#include <string>
#include <vector>

namespace xytest {

inline void SetUpChannels(CConditionInfoAll& condition, const std::vector<std::string>& tags)
{
    condition.SetChannelCounts(static_cast<int>(tags.size()), 0);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        CDispChannelInfo& channel = *condition.GetChannel(static_cast<int>(i));
        channel.TagNo = tags[i];
        channel.ChannelNoName = "CH" + std::to_string(i + 1);
        channel.SequenceChannelNo = static_cast<int>(i);
        channel.Min = 10.0 * static_cast<double>(i);
        channel.Max = 100.0 * static_cast<double>(i + 1);
    }
    condition.RebuildNameMap();
}

} // namespace xytest
