#pragma once
// The channel setting dialog of a condition with one unit, opened for one
// channel: the range chosen on the unit's page and OK clicked.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CVexa95App.h"
#include "model/CConditionInfoAll.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace zmotest {

struct HostedPage {
    UINT templateId = 0;
    // The channel's range in the unit after OK.
    std::string storedRange;
};

// The unit passes to the dialog's unit list, which deletes it.
inline HostedPage ChooseRangeThroughDialog(CV4Logger* unit, int channel, int rangeList, const std::string& range)
{
    win::testing::Reset();
    CVexa95App app;
    CConditionInfoAll set;
    CAllLogger loggers;
    loggers.AddLogger(unit);
    set.SetChannelCounts(unit->GetChannelMax(), 0);
    loggers.NumberChannels(set);

    CChannelSetDlg dialog(channel, &set, &loggers);
    HostedPage hosted;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        CChannelSetChildDialog* page = static_cast<CChannelSetDlg&>(shown).GetPage();
        ASSERT_NE(nullptr, page);
        hosted.templateId = page->GetTemplate().id;
        auto& ranges = dynamic_cast<win::CComboBox&>(*page->GetDlgItem(rangeList));
        win::testing::ChooseComboItem(*page, rangeList, ranges.FindStringExact(-1, range));
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
    hosted.storedRange = unit->GetChannelRange(channel);
    return hosted;
}

} // namespace zmotest
