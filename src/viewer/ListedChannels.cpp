#include "viewer/ListedChannels.h"

#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"

#include <memory>

void KeepListedChannels(CConditionInfoAll& condition, const std::vector<int>& positions)
{
    const int total = condition.GetChannelCount(0);
    const int measuredBefore = condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    std::vector<std::unique_ptr<CDispChannelInfo>> kept;
    kept.reserve(positions.size());
    int measured = 0;
    for (const int position : positions) {
        std::unique_ptr<CDispChannelInfo> copy;
        if (position >= 0 && position < total) {
            copy = std::make_unique<CDispChannelInfo>();
            condition.CopyChannelTo(position, *copy);
        }
        kept.push_back(std::move(copy));
        if (position >= 0 && position < measuredBefore)
            ++measured;
    }
    condition.SetChannelCounts(measured, static_cast<int>(positions.size()) - measured);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i])
            condition.SetChannel(static_cast<int>(i), *kept[i]);
    }
    condition.RebuildNameMap();
}

void CopyListedValues(const CGetBuffer& source, const std::vector<int>& positions, CGetBuffer& target)
{
    int milliseconds = 0;
    const int seconds = source.GetTime(&milliseconds);
    target.SetTime(seconds, milliseconds);
    target.SetStatusFlags(source.GetStatusFlags(), CGetBuffer::kAssignFlags);
    const int available = source.GetChannelCount();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int position = positions[i];
        if (position >= 0 && position < available)
            target.SetChannelValue(static_cast<int>(i), source.GetChannelValue(position));
    }
}
