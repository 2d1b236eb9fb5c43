// The channel setting dialog of a condition with a DX recorder hosts the
// recorder's range page for a measuring channel and stores it on OK.

#include "ChannelPageThroughDialog.h"

#include "drivers/common/ChannelPageLayout.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/CDXSeriesRangeSetDlg.h"

#include <gtest/gtest.h>

namespace {

TEST(ChannelSetDialogDx, HostsTheRecordersPageAndOkStoresIt)
{
    auto* unit = new CDXSeries;
    unit->SetTargetLogger(1);
    unit->ApplyModel();
    auto& record = *static_cast<CDXSeriesRangeInfo*>(unit->GetRangeInfo(1));
    record.Mode = "VOLT";
    record.Range = "20mV";
    const zmotest::HostedPage hosted = zmotest::ChooseRangeThroughDialog(unit, 1, IDC_INPUT_RANGE, "2V");
    EXPECT_EQ(IDD_DX_RANGE_SET, hosted.templateId);
    EXPECT_EQ("2V", hosted.storedRange);
}

} // namespace
