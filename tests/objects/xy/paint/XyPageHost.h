#pragma once
// The application object of the XY graph's page tests: a frame host and a
// display-object host in one, so that the page view answers the graph
// (measuring, the current object, its scroll position), with the tests'
// condition set, a data store, a layout, the display scan and the build's
// option bits.

#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/XyConditionChannels.h"
#include "ui/frame/FrameHostTestApp.h"
#include "win/controls/CComboBox.h"

#include <string>
#include <vector>

namespace xytest {

class XyPageHost : public FrameHostTestApp {
public:
    explicit XyPageHost(const std::vector<std::string>& tags = {}, UINT optionBits = 0)
        : options(optionBits)
    {
        SetUpChannels(condition, tags);
    }

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return store; }
    CGraphLayout* GetCurrentLayout() override { return layout; }
    BOOL IsMeasuring() const override { return measuring ? TRUE : FALSE; }
    CGetBuffer* GetCurrentRecord() override { return &displayScan; }
    UINT GetOptionBits() const override { return options; }
    // Every channel by its label, the channel index as item data.
    void FillChannelCombo(const CConditionInfoAll* shown, win::CComboBox* combo, bool) override
    {
        for (int i = 0; shown != nullptr && i < shown->GetChannelCount(0); ++i)
            combo->SetItemData(combo->AddString(shown->GetChannelLabel(i)), static_cast<DWORD_PTR>(i));
    }

    CConditionInfoAll condition;
    CDataMem* store = nullptr;
    CGraphLayout* layout = nullptr;
    bool measuring = false;
    CGetBuffer displayScan;
    UINT options = 0;
};

} // namespace xytest
