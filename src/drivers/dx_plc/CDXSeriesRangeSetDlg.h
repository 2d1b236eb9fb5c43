#pragma once
// The page of one DX measuring channel: mode and range with their limits,
// scaling, difference input against another channel, the input filter, four
// alarm levels and the alarm delay. Typed numbers are pulled into their
// limits when they lose the focus, never refused.

#include "drivers/dx_plc/CDXSeriesChannelPage.h"

#include <string>

constexpr UINT IDD_DX_RANGE_SET = 739;
constexpr int IDC_DX_ALARM_DELAY = 4091;

class CDXSeriesRangeSetDlg : public CDXSeriesChannelPage {
public:
    CDXSeriesRangeSetDlg();

    bool StoreSettings() override;
    void DoDataExchange(win::CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void FillLists() override;
    void ShowPage() override;
    void UpdateAlarmRow(int level) override;

private:
    void FillRangeList(const std::string& mode);
    void FillReferenceList();
    void FillAlarmTypeLists(int deltaFlag);
    void ResetAlarmTypes();
    void UpdateControlStates();
    void OnModeChanged();
    void OnRangeChanged();
    // Scaling and difference input never stay on together: the one clicked clears the other.
    void OnScalingOrDeltaClicked(int clicked, int other);
    void GetTableLimits(double& lower, double& upper, int& decimals);
    void ShowTableLimits();
    bool OnFocusLoss(int id);
    void ClampAlarmValue(int level);
    int SelectedReference() const;
    bool IsChecked(int id) const;

    int AlarmDelayValue = 1;
};
