#pragma once
// The page of one DARWIN input channel: mode and range with their limits,
// scaling, difference input against an earlier channel, the input filter,
// moving averaging and four alarm levels. Typed numbers are pulled into
// their limits when they lose the focus, never refused.

#include "drivers/darwin/CDarwinChannelPage.h"

constexpr UINT IDD_DARWIN_RANGE_SET = 645;
constexpr int IDC_DARWIN_MODE = 2841;
constexpr int IDC_DARWIN_RANGE = 2842;
constexpr int IDC_DARWIN_RANGE_MAX = 2843;
constexpr int IDC_DARWIN_RANGE_MIN = 2844;
constexpr int IDC_DARWIN_SCALE = 2845;
constexpr int IDC_DARWIN_SCALE_MAX = 2846;
constexpr int IDC_DARWIN_SCALE_MIN = 2847;
constexpr int IDC_DARWIN_DECIMALS = 2848;
constexpr int IDC_DARWIN_UNIT = 2849;
constexpr int IDC_DARWIN_DELTA = 2857;
constexpr int IDC_DARWIN_DELTA_CHANNEL = 2858;
constexpr int IDC_DARWIN_FILTER = 3503;
constexpr int IDC_DARWIN_AVERAGE = 4482;

class CDarwinRangeSetDlg : public CDarwinChannelPage {
public:
    CDarwinRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override;
    void LoadControls() override;
    void ClampAlarmValue(int level) override;

private:
    bool IsChecked(int id) const;
    void FillRangeList(const std::string& mode);
    void FillReferenceList();
    void GetSelectedRangeLimits(double& lower, double& upper, int& decimals);
    void UpdateControlStates();
    void OnModeChanged();
    void OnRangeChanged();
    void OnScalingClicked();
    void OnDeltaClicked();
    void OnDeltaChannelChanged();
    bool OnFocusLoss(int id);
    void ClampRangeLimit(int id);
    void ClampScaleLimit(int id);
    int SelectedReference() const;
};
