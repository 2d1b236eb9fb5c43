#pragma once
// The application object of the XY graph's page tests: a frame host and a
// display-object host in one, so that the page view answers the graph
// (measuring, the current object, its scroll position), with the tests'
// condition set, a data store, a layout, the display scan and the build's
// option bits; the display-object factory makes the graphs' working copies.

#include "acquisition/record/CGetBuffer.h"
#include "app/DisplayObjectFactory.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/XyConditionChannels.h"
#include "objects/xy/XyObjectTypes.h"
#include "ui/frame/DisplayObjectHook.h"
#include "ui/frame/FrameHostTestApp.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CListBox.h"

#include <string>
#include <vector>

namespace xytest {

class XyPageHost : public FrameHostTestApp {
public:
    explicit XyPageHost(const std::vector<std::string>& tags = {}, UINT optionBits = 0)
        : options(optionBits)
    {
        SetUpChannels(condition, tags);
        RegisterXyObjectTypes();
        SetDisplayObjectFactory(CreateDisplayObject);
    }
    ~XyPageHost() override { SetDisplayObjectFactory(nullptr); }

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

    void FillChannelListBox(const CConditionInfoAll* shown, win::CListBox* list, bool) override
    {
        for (int i = 0; shown != nullptr && i < shown->GetChannelCount(0); ++i)
            list->SetItemData(list->AddString(shown->GetChannelLabel(i)), static_cast<DWORD_PTR>(i));
    }
    BOOL IsViewerProgram() const override { return viewer ? TRUE : FALSE; }
    // Notes where each channel search started and answers the test's hit.
    int FindChannelByName(const std::string&, int start, const CConditionInfoAll*) override
    {
        searchStarts.push_back(start);
        return searchHit;
    }

    std::vector<int> searchStarts;
    int searchHit = -1;

    CConditionInfoAll condition;
    bool viewer = false;
    CDataMem* store = nullptr;
    CGraphLayout* layout = nullptr;
    bool measuring = false;
    CGetBuffer displayScan;
    UINT options = 0;
};

} // namespace xytest
