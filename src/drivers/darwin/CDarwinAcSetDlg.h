#pragma once
// The page of one channel of a DARWIN AC power monitor: the module's wiring
// and AC range, which only its first channel may change, the item the
// channel measures with that item's limits, scaling and four alarm levels.

#include "drivers/darwin/CDarwinChannelPage.h"

constexpr UINT IDD_DARWIN_AC_SET = 744;
constexpr int IDC_DARWIN_AC_WIRING = 4070;
constexpr int IDC_DARWIN_AC_RANGE = 4071;
constexpr int IDC_DARWIN_AC_ITEM = 2851;

class CDarwinAcSetDlg : public CDarwinChannelPage {
public:
    CDarwinAcSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowPage() override;
    void ClampAlarmValue(int level) override;
    // Also brings the record's AC range and item up to the selection.
    void GetSelectedLimits(double& lower, double& upper, int& decimals) override;

private:
    bool IsFirstOfModule() const;
    void FillAcLists();
    void UpdateControlStates();
    void OnModeChanged();
    void OnWiringChanged();
    void OnScalingClicked();
};
