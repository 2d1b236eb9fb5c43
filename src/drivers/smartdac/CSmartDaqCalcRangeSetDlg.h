#pragma once
// The channel page of a SMARTDAC+ math or communication channel: its display
// span, decimals, unit and four alarm levels (no hysteresis).

#include "drivers/common/ChannelPageLayout.h"
#include "drivers/smartdac/CSmartDacChannelPage.h"

constexpr UINT IDD_SMARTDAQ_CALC_PAGE = 775;
constexpr int IDC_SMARTDAQ_CALC_MAX = IDC_CHANNEL_CALC_MAX;
constexpr int IDC_SMARTDAQ_CALC_MIN = IDC_CHANNEL_CALC_MIN;
constexpr int IDC_SMARTDAQ_CALC_DECIMALS = IDC_CHANNEL_CALC_DECIMALS;
constexpr int IDC_SMARTDAQ_CALC_UNIT = IDC_CHANNEL_CALC_UNIT;

class CSmartDaqCalcRangeSetDlg : public CSmartDacChannelPage {
public:
    CSmartDaqCalcRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override { FillRelayLists(); }
    void LoadControls() override;
    bool ExchangesTitle() const override { return true; }

private:
    void CheckLimit(int id);
    int CheckDecimals();
    void CheckAlarmValue(int level);
};
