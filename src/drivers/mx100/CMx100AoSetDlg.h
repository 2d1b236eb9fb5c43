#pragma once
// The settings of one MX100 AO channel; a reference names a measuring
// channel only.

#include "drivers/common/CAoPwmDetailDlg.h"
#include "drivers/mx100/CMx100AoPwmInfo.h"

constexpr UINT IDD_MX100_AO_SET = 638;

class CMx100AoSetDlg : public CAoPwmDetailDlg {
public:
    CMx100AoSetDlg(CMx100AoPwmInfo& record, win::CWnd* parent = nullptr);

protected:
    CMx100AoSetDlg(const Form& form, CMx100AoPwmInfo& record, win::CWnd* parent);

    void GetSpanLimits(int type, int range, int& low, int& high) const override;
    void GetPresetLimits(int type, int range, int& low, int& high) const override;
    std::string ReferenceText() const override;
    void StoreIntoTarget() override;

    CMx100AoPwmInfo* m_target;
};
