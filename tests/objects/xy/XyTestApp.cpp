#include "XyTestApp.h"

#include "core/IniFile.h"
#include "ui/frame/CDisplayObjectInfo.h"

namespace xytest {

XyTestApp::XyTestApp(UINT optionBits, const std::vector<std::string>& tags)
{
    SetOptionBits(optionBits);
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

std::string SavedText(CDisplayObjectInfo& object)
{
    IniFile store;
    object.Save(store, kSection);
    return store.GetText();
}

} // namespace xytest
