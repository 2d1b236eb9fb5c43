#include "ShapeTestApp.h"

#include "acquisition/record/ScanValues.h"
#include "model/ScanChannels.h"

ShapeTestApp::ShapeTestApp(const std::vector<std::string>& tags)
{
    BuildEventCommandTable();
    condition.SetChannelCounts(static_cast<int>(tags.size()), 0);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        CDispChannelInfo& channel = *condition.GetChannel(static_cast<int>(i));
        channel.TagNo = tags[i];
        channel.ChannelNoName = "CH" + std::to_string(i + 1);
        channel.Title = "Name" + std::to_string(i + 1);
        channel.SequenceChannelNo = static_cast<int>(i);
        channel.DataType = kScanDouble;
    }
    condition.RebuildNameMap();
    scan.BuildLayout(ScanChannelsOf(condition));
    AlarmLevelServices().SetCurrentCondition(&condition);
    AlarmLevelServices().SetDisplayScan(&scan);
}
