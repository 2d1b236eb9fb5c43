// The channel setting dialog of a condition with an MX100 unit hosts the
// unit's channel page and stores it on OK.

#include "acquisition/engine/CAllLogger.h"
#include "app/services/CChannelSetDlg.h"
#include "app/services/CVexa95App.h"
#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100RangeInfo.h"
#include "drivers/mx100/CMx100RangeSetDlg.h"
#include "drivers/mx100/Mx100Models.h"
#include "model/CConditionInfoAll.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/DialogResults.h"
#include "win/testing.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelSetDialogMx100, HostsTheUnitsPageAndOkStoresIt)
{
    win::testing::Reset();
    CVexa95App app;
    CConditionInfoAll set;
    CAllLogger loggers;
    auto* unit = new CMx100;
    unit->SetModuleType(0, Mx100Models::kUniversalM10);
    auto& record = *static_cast<CMx100RangeInfo*>(unit->GetRangeInfo(1));
    record.Mode = "VOLT";
    record.Range = "20V";
    loggers.AddLogger(unit);
    set.SetChannelCounts(unit->GetChannelMax(), 0);
    loggers.NumberChannels(set);

    CChannelSetDlg dialog(1, &set, &loggers);
    UINT hosted = 0;
    win::testing::ScriptNextDialog([&](win::CDialog& shown) {
        CChannelSetChildDialog* page = static_cast<CChannelSetDlg&>(shown).GetPage();
        ASSERT_NE(nullptr, page);
        hosted = page->GetTemplate().id;
        auto& ranges = dynamic_cast<win::CComboBox&>(*page->GetDlgItem(IDC_MX100_RANGE));
        win::testing::ChooseComboItem(*page, IDC_MX100_RANGE, ranges.FindStringExact(-1, "2V"));
        win::testing::Click(shown, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(IDD_MX100_RANGE_PAGE, hosted);
    EXPECT_EQ("2V", static_cast<CMx100RangeInfo*>(unit->GetRangeInfo(1))->Range);
    EXPECT_TRUE(win::testing::MessageBoxes().empty());
}

} // namespace
