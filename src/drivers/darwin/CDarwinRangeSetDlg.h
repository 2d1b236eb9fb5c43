#pragma once
// The page of one DARWIN input channel: mode and range with their limits,
// scaling, difference input against an earlier channel, the input filter,
// moving averaging and four alarm levels. Typed numbers are pulled into
// their limits when they lose the focus, never refused.

#include "drivers/darwin/CDarwinChannelPage.h"

constexpr UINT IDD_DARWIN_RANGE_SET = 645;
constexpr int IDC_DARWIN_RANGE = IDC_INPUT_RANGE;
constexpr int IDC_DARWIN_DELTA = IDC_INPUT_DELTA;
constexpr int IDC_DARWIN_DELTA_CHANNEL = IDC_INPUT_DELTA_CHANNEL;
constexpr int IDC_DARWIN_FILTER = 3503;
constexpr int IDC_DARWIN_AVERAGE = 4482;

class CDarwinRangeSetDlg : public CDarwinChannelPage {
public:
    CDarwinRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override;
    void ShowPage() override;
    void ClampAlarmValue(int level) override;
    void GetSelectedLimits(double& lower, double& upper, int& decimals) override;

private:
    void FillRangeList(const std::string& mode);
    void FillReferenceList();
    void UpdateControlStates();
    void OnModeChanged();
    void OnRangeChanged();
    void OnScalingClicked();
    void OnDeltaClicked();
    void OnDeltaChannelChanged();
    int SelectedReference() const;
};
