/*
 * Turns the kChannels table into a condition: an entry's position becomes its channel index, and
 * SequenceIndex leads from the sequence number back to it, so 5 gives 0 and 3 gives 4.
 */
#include "MolDialogTestApp.h"

#include "model/CDispChannelInfo.h"

#include <string>

namespace moltest {

MolDialogTestApp::MolDialogTestApp()
{
    condition.SetChannelCounts(kChannelCount, 0);
    condition.EnsureCondition();
    // -1 marks a number without a channel; here 1, 2, 6 and 8 keep it.
    condition.GetCondition()->SequenceIndex.fill(-1);
    for (int i = 0; i < kChannelCount; ++i) {
        const Channel& c = kChannels[i];
        CDispChannelInfo& channel = *condition.GetChannel(i);
        channel.SequenceChannelNo = c.sequenceNo;
        channel.TagNo = c.tag;
        channel.Title = c.title;
        channel.ChannelNoName = "CH" + std::to_string(i + 1);
        condition.GetCondition()->SequenceIndex[static_cast<std::size_t>(c.sequenceNo)] = static_cast<short>(i);
    }
    condition.RebuildNameMap();
}

} // namespace moltest
