#pragma once
// The application object of the XY graph's layout and painting tests: the
// frame tests' host with the tests' condition set (no decimals), a data
// store and a layout.

#include "model/CConditionInfoAll.h"
#include "objects/xy/XyConditionChannels.h"
#include "ui/frame/FrameTestHost.h"

#include <string>
#include <vector>

namespace xytest {

class XyPaintHost : public FrameTestHost {
public:
    explicit XyPaintHost(const std::vector<std::string>& tags = {})
    {
        SetUpChannels(condition, tags);
        for (std::size_t i = 0; i < tags.size(); ++i)
            condition.GetChannel(static_cast<int>(i))->SetDecimals(0);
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
