#pragma once
// The settings of one MX100 PWM channel: the AO settings with the resolution
// in place of the range, the pulse value, and a reference shown for every type.

#include "drivers/mx100/CMx100AoSetDlg.h"

constexpr UINT IDD_MX100_PWM_SET = 642;

class CMx100PwmSetDlg : public CMx100AoSetDlg {
public:
    CMx100PwmSetDlg(CMx100AoPwmInfo& record, win::CWnd* parent = nullptr);

protected:
    void GetPulseLimits(int type, int range, int& low, int& high) const override;
    std::string ReferenceText() const override;
};
