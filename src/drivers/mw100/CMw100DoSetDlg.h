#pragma once
// The settings of one MW100 DO output: type, excitation, hold, AND/OR
// operation and re-alarm.

#include "drivers/common/CDoDetailDlg.h"
#include "drivers/mw100/CMw100DoInfo.h"

constexpr UINT IDD_MW100_DO_SET = 673;
constexpr int IDC_MW100_DO_TYPE = CDoDetailDlg::kTypeCombo;
constexpr int IDC_MW100_DO_DEENERGIZE = 2910;
constexpr int IDC_MW100_DO_HOLD = 2911;
constexpr int IDC_MW100_DO_MODE = 2913;
constexpr int IDC_MW100_DO_REALARM = 2914;

class CMw100DoSetDlg : public CDoDetailDlg {
public:
    CMw100DoSetDlg(CMw100DoInfo& record, win::CWnd* parent = nullptr);

protected:
    bool IsKnownType(int type) const override;
    Fields DefaultsOf(int type) const override;
    void UpdateControlStates() override;
    void OnFieldChanged(int id) override;
    void StoreIntoTarget() override;

private:
    void UpdateReAlarmState();

    CMw100DoInfo* m_target;
};
