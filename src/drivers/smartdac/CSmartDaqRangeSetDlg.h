#pragma once
// The channel page of a SMARTDAC+ measuring input: kind and range, span,
// computation with its scale and unit, low cut, moving average, burn-out,
// reference junction, bias and the four alarm levels with hysteresis.

#include "drivers/smartdac/CSmartDacChannelPage.h"

constexpr UINT IDD_SMARTDAQ_RANGE_PAGE = 772;
constexpr int IDC_SMARTDAQ_RANGE_KIND = 2841;
constexpr int IDC_SMARTDAQ_RANGE_RANGE = 2842;
constexpr int IDC_SMARTDAQ_RANGE_MAX = 2843;
constexpr int IDC_SMARTDAQ_RANGE_MIN = 2844;
constexpr int IDC_SMARTDAQ_RANGE_COMPUTATION = 2845;
constexpr int IDC_SMARTDAQ_RANGE_SCALE_MAX = 2846;
constexpr int IDC_SMARTDAQ_RANGE_SCALE_MIN = 2847;
constexpr int IDC_SMARTDAQ_RANGE_SCALE_DECIMALS = 2848;
constexpr int IDC_SMARTDAQ_RANGE_UNIT = 2849;
constexpr int IDC_SMARTDAQ_RANGE_REFERENCE = 2858;
constexpr int IDC_SMARTDAQ_RANGE_AVERAGE = 4482;
constexpr int IDC_SMARTDAQ_RANGE_BURNOUT = 4505;
constexpr int IDC_SMARTDAQ_RANGE_RJC = 4506;
constexpr int IDC_SMARTDAQ_RANGE_RJC_TEMP = 4507;
constexpr int IDC_SMARTDAQ_RANGE_LOWCUT = 4508;
constexpr int IDC_SMARTDAQ_RANGE_LOWCUT_POINT = 4509;
constexpr int IDC_SMARTDAQ_RANGE_LOWCUT_OUT = 4510;
constexpr int IDC_SMARTDAQ_RANGE_BIAS = 4511;

class CSmartDaqRangeSetDlg : public CSmartDacChannelPage {
public:
    CSmartDaqRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override;
    void LoadControls() override;
    bool ExchangesTitle() const override { return true; }

private:
    void FillComputations(const std::string& kind);
    void FillReferences();
    void UpdateControlStates();
    void Enable(std::initializer_list<int> ids, bool on);
    void OnKindChanged();
    void OnRangeChanged();
    void OnComputationChanged();
    void ResetRangeTexts();
    void ResetScaleTexts();
    bool SelectedLimits(double& lower, double& upper, int& decimals);
    void CheckFocusLost(int id);
    void CheckRangeLimit(int id);
    int CheckScaleDecimals();
    void CheckScaleLimit(int id);
    void CheckAlarmValue(int level);
    void CheckHysteresis(int level);
    void ShowNumber(int id, int decimals, double value);

    int RelayNameLength = 4;
    int SelectedComputation = 0;
};
