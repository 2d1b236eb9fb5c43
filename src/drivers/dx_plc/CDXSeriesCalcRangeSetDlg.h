#pragma once
// The page of one DX math channel: the display span, its decimals and unit,
// and four alarm levels bounded by the span as typed.

#include "drivers/dx_plc/CDXSeriesChannelPage.h"

constexpr UINT IDD_DX_CALC_RANGE_SET = 740;

class CDXSeriesCalcRangeSetDlg : public CDXSeriesChannelPage {
public:
    CDXSeriesCalcRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override { FillRelayLists(); }
    void ShowPage() override;

private:
    void ClampAlarmValue(int level);
};
