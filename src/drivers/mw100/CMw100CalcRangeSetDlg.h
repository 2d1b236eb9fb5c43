#pragma once
// The channel page of an MW100 computation channel: its display span,
// decimals, unit and four alarm levels (no hysteresis).

#include "drivers/common/ChannelPageLayout.h"
#include "drivers/mw100/CMw100ChannelPage.h"

constexpr UINT IDD_MW100_CALC_PAGE = 736;
constexpr int IDC_MW100_CALC_MAX = IDC_CHANNEL_CALC_MAX;
constexpr int IDC_MW100_CALC_MIN = IDC_CHANNEL_CALC_MIN;
constexpr int IDC_MW100_CALC_DECIMALS = IDC_CHANNEL_CALC_DECIMALS;
constexpr int IDC_MW100_CALC_UNIT = IDC_CHANNEL_CALC_UNIT;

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
