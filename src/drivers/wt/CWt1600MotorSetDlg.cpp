#include "drivers/wt/CWt1600MotorSetDlg.h"

#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtMotorDialogTemplates.h"
#include "drivers/wt/WtMotorStepForm.h"
#include "win/controls/CEdit.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/DialogResults.h"

CWt1600MotorSetDlg::CWt1600MotorSetDlg(CWtSeries& target, int /*index*/, win::CWnd* parent)
    : CWtMotorSetDlgBase(Wt1600MotorDialogTemplate(), target, parent)
{
}

CWt1600MotorSetDlg::~CWt1600MotorSetDlg() = default;

const std::vector<WtMotorList>& CWt1600MotorSetDlg::FixedLists() const
{
    return Wt1600MotorLists();
}

bool CWt1600MotorSetDlg::IsMotorOn()
{
    return Copy().GetMtrEnableWT1600() != 0;
}

void CWt1600MotorSetDlg::SetMotorOn(bool on)
{
    Copy().SetMtrEnableWT1600(on ? 1 : 0);
}

bool CWt1600MotorSetDlg::ResetIntegrator()
{
    return Copy().IntegratorResetWt1600();
}

BOOL CWt1600MotorSetDlg::SendMotor(bool unitsOnly)
{
    return Copy().SendWt1600MotorSettings(unitsOnly);
}

BOOL CWt1600MotorSetDlg::ReadMotor()
{
    return Copy().ReadWt1600MotorSettings();
}

void CWt1600MotorSetDlg::FillLists()
{
    CWtMotorSetDlgBase::FillLists();
    // The meter's pulse range always starts at zero.
    static_cast<win::CEdit*>(GetDlgItem(IDC_WT_MOTOR_PRAN_LOW))->SetReadOnly(TRUE);
    SetDlgItemText(IDC_WT_MOTOR_PRAN_LOW, "0.0000");
    static_cast<win::CEdit*>(GetDlgItem(IDC_WT_MOTOR_SPE_PRAN))->SetReadOnly(FALSE);
}

void CWt1600MotorSetDlg::ShowSettings()
{
    CheckDlgButton(IDC_WT_MOTOR_ENABLE, IsMotorOn() ? BST_CHECKED : BST_UNCHECKED);
    for (const Wt1600MotorStep& step : Wt1600MotorSteps())
        ShowWtMotorStep(*this, step, Copy().Context());
}

BOOL CWt1600MotorSetDlg::StoreSettings()
{
    StoreEnable();
    for (const Wt1600MotorStep& step : Wt1600MotorSteps()) {
        if (!StoreWtMotorStep(*this, step, Copy().Context()))
            return FALSE;
    }
    return TRUE;
}
