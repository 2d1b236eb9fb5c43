#include "TrendTestApp.h"

namespace trendtest {

TrendTestApp::TrendTestApp(UINT optionBits, const std::vector<std::string>& tags)
{
    SetOptionBits(optionBits);
    condition.SetChannelCounts(static_cast<int>(tags.size()), 0);
    for (std::size_t i = 0; i < tags.size(); ++i) {
        CDispChannelInfo& channel = *condition.GetChannel(static_cast<int>(i));
        channel.TagNo = tags[i];
        channel.ChannelNoName = "CH" + std::to_string(i + 1);
        channel.SequenceChannelNo = static_cast<int>(i);
    }
    condition.RebuildNameMap();
    Header().Interval = 1000;
    Header().SaveInterval = 1000;
}

void TrendTestApp::SetUnit(int channel, const std::string& unit)
{
    condition.GetChannel(channel)->DispUnit = unit;
}

} // namespace trendtest
