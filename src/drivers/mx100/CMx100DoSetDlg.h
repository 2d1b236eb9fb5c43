#pragma once
// The settings of one MX100 DO channel: type, excitation and hold.

#include "drivers/common/CDoDetailDlg.h"
#include "drivers/mx100/CMx100DoInfo.h"

constexpr UINT IDD_MX100_DO_SET = 637;
constexpr int IDC_MX100_DO_TYPE = CDoDetailDlg::kTypeCombo;
constexpr int IDC_MX100_DO_DEENERGIZE = 2910;
constexpr int IDC_MX100_DO_HOLD = 2911;

class CMx100DoSetDlg : public CDoDetailDlg {
public:
    CMx100DoSetDlg(CMx100DoInfo& record, win::CWnd* parent = nullptr);

protected:
    bool IsKnownType(int type) const override;
    Fields DefaultsOf(int type) const override;
    void UpdateControlStates() override;
    void StoreIntoTarget() override;

private:
    CMx100DoInfo* m_target;
};
