#pragma once
// An application object for the trend tests: the build's option bits and a
// condition set of tagged channels.

#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"
#include "support/ObjectSectionKeys.h"
#include "ui/frame/CRecordCsvHost.h"

#include <functional>
#include <string>
#include <vector>

class CGraphLayout;

namespace trendtest {

class TrendTestApp : public CVexa95App, public CRecordCsvHost {
public:
    explicit TrendTestApp(UINT optionBits = 0, const std::vector<std::string>& tags = {});

    CConditionInfoAll* GetCurrentCondition() override { return &condition; }
    CDataMem* GetDataStore() override { return store; }
    CGraphLayout* GetCurrentLayout() override { return layout; }
    // The trend takes its viewer forms while the test says the program is the viewer.
    BOOL IsViewerProgram() const override { return viewer ? TRUE : FALSE; }
    int GetChannelAlarmLevel(int channel, COLORREF* colour, short* kind) override
    {
        if (channel != alarmChannel)
            return CVexa95App::GetChannelAlarmLevel(channel, colour, kind);
        if (colour != nullptr)
            *colour = alarmColour;
        return 1;
    }
    // Notes the index and answers what the test's editor does (nothing changed without one).
    BOOL EditMessage(int index) override
    {
        editedMessages.push_back(index);
        return editMessage ? editMessage(index) : FALSE;
    }
    CConditionInfo& Header() { return *condition.GetCondition(); }
    void SetUnit(int channel, const std::string& unit);

    CConditionInfoAll condition;
    CDataMem* store = nullptr;
    CGraphLayout* layout = nullptr;
    bool viewer = false;
    // The section exports asked for.
    struct Export {
        INT64 first = 0;
        INT64 last = 0;
        int elapsed = 0;
        bool operator==(const Export&) const = default;
    };
    BOOL ExportDataCsv(INT64 first, INT64 last, int elapsed) override
    {
        exports.push_back(Export { first, last, elapsed });
        return TRUE;
    }
    std::vector<Export> exports;
    // The channel the display scan has in alarm, with its colour; -1 none.
    int alarmChannel = -1;
    COLORREF alarmColour = 0;
    std::vector<int> editedMessages;
    std::function<BOOL(int)> editMessage;
};

} // namespace trendtest
