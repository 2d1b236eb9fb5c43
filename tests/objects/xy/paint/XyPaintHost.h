#pragma once
// The application object of the XY graph's layout and painting tests: the
// frame tests' host with a condition set of tagged channels showing
// 10 * i ... 100 * (i + 1), a data store and a layout.

#include "model/CConditionInfoAll.h"
#include "ui/frame/FrameTestHost.h"

#include <string>
#include <vector>

namespace xytest {

class XyPaintHost : public FrameTestHost {
public:
    explicit XyPaintHost(const std::vector<std::string>& tags = {})
    {
        condition.SetChannelCounts(static_cast<int>(tags.size()), 0);
        for (std::size_t i = 0; i < tags.size(); ++i) {
            CDispChannelInfo& channel = *condition.GetChannel(static_cast<int>(i));
            channel.TagNo = tags[i];
            channel.ChannelNoName = "CH" + std::to_string(i + 1);
            channel.SequenceChannelNo = static_cast<int>(i);
            channel.Min = 10.0 * static_cast<double>(i);
            channel.Max = 100.0 * static_cast<double>(i + 1);
            channel.SetDecimals(0);
        }
        condition.RebuildNameMap();
    }

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return store; }
    CGraphLayout* GetCurrentLayout() override { return layout; }
    CConditionInfo& Header() { return *condition.GetCondition(); }

    CConditionInfoAll condition;
    CDataMem* store = nullptr;
    CGraphLayout* layout = nullptr;
};

inline constexpr char kTypeName[] = "相関グラフ";

} // namespace xytest
