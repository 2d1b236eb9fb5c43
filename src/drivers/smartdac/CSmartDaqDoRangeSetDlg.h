#pragma once
// The channel page of a SMARTDAC+ relay output: driven by alarms or by hand,
// energising, how alarms combine, hold or reflash, the reaction to an alarm
// acknowledgement, and its 0/1 span.

#include "drivers/smartdac/CSmartDacChannelPage.h"

constexpr UINT IDD_SMARTDAQ_DO_PAGE = 776;
constexpr int IDC_SMARTDAQ_DO_OUTPUT = 2842;
constexpr int IDC_SMARTDAQ_DO_UPPER = 2843;
constexpr int IDC_SMARTDAQ_DO_LOWER = 2844;
constexpr int IDC_SMARTDAQ_DO_UNIT = 2849;
constexpr int IDC_SMARTDAQ_DO_ENERGISE = 4503;
constexpr int IDC_SMARTDAQ_DO_ACTION = 4504;
constexpr int IDC_SMARTDAQ_DO_HOLD = 4505;
constexpr int IDC_SMARTDAQ_DO_ACK = 4506;

class CSmartDaqDoRangeSetDlg : public CSmartDacChannelPage {
public:
    CSmartDaqDoRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void LoadControls() override;

private:
    void FillHold();
    void OnActionChanged();
    void LimitToBit(int id);
};
