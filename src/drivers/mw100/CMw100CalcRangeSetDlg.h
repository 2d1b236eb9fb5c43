#pragma once
// The channel page of an MW100 computation channel: its display span,
// decimals, unit and four alarm levels (no hysteresis).

#include "drivers/mw100/CMw100ChannelPage.h"

constexpr UINT IDD_MW100_CALC_PAGE = 736;
constexpr int IDC_MW100_CALC_MAX = 2843;
constexpr int IDC_MW100_CALC_MIN = 2844;
constexpr int IDC_MW100_CALC_DECIMALS = 2848;
constexpr int IDC_MW100_CALC_UNIT = 2856;

class CMw100CalcRangeSetDlg : public CMw100ChannelPage {
public:
    CMw100CalcRangeSetDlg();

    bool StoreRecord() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void ShowRecord() override;

private:
    void CheckLimit(int id);
    void CheckDecimals();
    void CheckAlarmValue(int level);
};
