#pragma once
// The settings of one MW100 PWM output: the AO settings with the resolution
// in place of the range and the pulse value.

#include "drivers/mw100/CMw100AoSetDlg.h"

constexpr UINT IDD_MW100_PWM_SET = 678;

class CMw100PwmSetDlg : public CMw100AoSetDlg {
public:
    CMw100PwmSetDlg(CMw100AoPwmInfo& record, win::CWnd* parent = nullptr);

protected:
    void GetPulseLimits(int type, int range, int& low, int& high) const override;
};
