// The channel setting dialog of a condition with an MX100 unit hosts the
// unit's channel page and stores it on OK.

#include "ChannelPageThroughDialog.h"

#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/CMx100RangeInfo.h"
#include "drivers/mx100/CMx100RangeSetDlg.h"
#include "drivers/mx100/Mx100Models.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelSetDialogMx100, HostsTheUnitsPageAndOkStoresIt)
{
    auto* unit = new CMx100;
    unit->SetModuleType(0, Mx100Models::kUniversalM10);
    auto& record = *static_cast<CMx100RangeInfo*>(unit->GetRangeInfo(1));
    record.Mode = "VOLT";
    record.Range = "20V";
    const zmotest::HostedPage hosted = zmotest::ChooseRangeThroughDialog(unit, 1, IDC_MX100_RANGE, "2V");
    EXPECT_EQ(IDD_MX100_RANGE_PAGE, hosted.templateId);
    EXPECT_EQ("2V", hosted.storedRange);
}

} // namespace
