#pragma once
// The page of one DARWIN math channel: its display span (held in the
// record's range fields), decimals, unit and four alarm levels. What the
// channel computes is set in the math settings dialog.

#include "drivers/darwin/CDarwinChannelPage.h"

constexpr UINT IDD_DARWIN_CALC_RANGE_SET = 737;
constexpr int IDC_DARWIN_CALC_MAX = IDC_CHANNEL_CALC_MAX;
constexpr int IDC_DARWIN_CALC_MIN = IDC_CHANNEL_CALC_MIN;
constexpr int IDC_DARWIN_CALC_DECIMALS = IDC_CHANNEL_CALC_DECIMALS;
constexpr int IDC_DARWIN_CALC_UNIT = IDC_CHANNEL_CALC_UNIT;

class CDarwinCalcRangeSetDlg : public CDarwinChannelPage {
public:
    CDarwinCalcRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowPage() override;
    void ClampAlarmValue(int level) override;

private:
    void ClampLimit(int id);
};
