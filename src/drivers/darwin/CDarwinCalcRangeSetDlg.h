#pragma once
// The page of one DARWIN math channel: its display span (held in the
// record's range fields), decimals, unit and four alarm levels. What the
// channel computes is set in the math settings dialog.

#include "drivers/darwin/CDarwinChannelPage.h"

constexpr UINT IDD_DARWIN_CALC_RANGE_SET = 737;
constexpr int IDC_DARWIN_CALC_MAX = 2843;
constexpr int IDC_DARWIN_CALC_MIN = 2844;
constexpr int IDC_DARWIN_CALC_DECIMALS = 2848;
constexpr int IDC_DARWIN_CALC_UNIT = 2856;

class CDarwinCalcRangeSetDlg : public CDarwinChannelPage {
public:
    CDarwinCalcRangeSetDlg();

    bool StoreSettings() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void LoadControls() override;
    void ClampAlarmValue(int level) override;

private:
    void ClampLimit(int id);
};
