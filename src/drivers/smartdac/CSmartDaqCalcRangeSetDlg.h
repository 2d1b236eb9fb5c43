#pragma once
// The channel page of a SMARTDAC+ math or communication channel: its display
// span, decimals, unit and four alarm levels (no hysteresis).

#include "drivers/smartdac/CSmartDacChannelPage.h"

constexpr UINT IDD_SMARTDAQ_CALC_PAGE = 775;
constexpr int IDC_SMARTDAQ_CALC_MAX = 2843;
constexpr int IDC_SMARTDAQ_CALC_MIN = 2844;
constexpr int IDC_SMARTDAQ_CALC_DECIMALS = 2848;
constexpr int IDC_SMARTDAQ_CALC_UNIT = 2856;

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
