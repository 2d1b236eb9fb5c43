/*
 * Edits the motor evaluation settings through a table of steps, each tying a control to a field of
 * the motor record. ShowSettings and StoreSettings walk that table in opposite directions between
 * the controls and the working copy. The type lists decide which controls are enabled, and
 * OnCommand routes their changes and the button clicks. The scale calculation and the electrical
 * angle have dialogs of their own, opened on this dialog's working copy, so what they confirm
 * lands there and not directly in the driver.
 */
#include "drivers/wt/CWt1800MotorSetDlg.h"

#include "core/ControlUtility.h"
#include "drivers/wt/CWt1800MotorCalcDlg.h"
#include "drivers/wt/CWt1800MotorEangDlg.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "drivers/wt/WtMotorDialogTemplates.h"
#include "drivers/wt/WtMotorStepForm.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

#include <vector>

namespace {

// Ties a type list to the controls that make sense only for an analogue input and those only for a
// pulse input. A control in neither set is left alone by EnableByType.
struct TypeRule {
    int List;
    std::vector<int> Analogue;
    std::vector<int> Pulse;
};

const TypeRule kTypeRules[] = {
    { IDC_WT_MOTOR_SPE_TYPE, { IDC_WT_MOTOR_SPE_RANGE, IDC_WT_MOTOR_SPE_LSC_A, IDC_WT_MOTOR_SPE_LSC_B,
                                 IDC_WT_MOTOR_SPE_CALC },
        { IDC_WT_MOTOR_SPE_PRAN_U, IDC_WT_MOTOR_SPE_PRAN_L, IDC_WT_MOTOR_SPE_PULS } },
    { IDC_WT_MOTOR_TORQ_TYPE, { IDC_WT_MOTOR_TORQ_RANGE, IDC_WT_MOTOR_TORQ_LSC_A, IDC_WT_MOTOR_TORQ_LSC_B,
                                  IDC_WT_MOTOR_TORQ_CALC },
        { IDC_WT_MOTOR_TORQ_PRAN_U, IDC_WT_MOTOR_TORQ_PRAN_L, IDC_WT_MOTOR_TORQ_RVAL_U, IDC_WT_MOTOR_TORQ_RVAL_L,
            IDC_WT_MOTOR_TORQ_RFRQ_U, IDC_WT_MOTOR_TORQ_RFRQ_L } },
};

// The edits for A and B that a calculation changes: row 0 speed, row 1 torque. OnCalculation picks
// the row.
constexpr int kLinearScaleEdits[2][2]
    = { { IDC_WT_MOTOR_SPE_LSC_A, IDC_WT_MOTOR_SPE_LSC_B }, { IDC_WT_MOTOR_TORQ_LSC_A, IDC_WT_MOTOR_TORQ_LSC_B } };

} // namespace

CWt1800MotorSetDlg::CWt1800MotorSetDlg(CWtSeries& target, int index, win::CWnd* parent)
    : CWtMotorSetDlgBase(Wt1800MotorDialogTemplate(), target, parent)
    , m_index(index)
{
}

CWt1800MotorSetDlg::~CWt1800MotorSetDlg() = default;

// This override and the ones down to ReadMotor supply the WT1800 lists and driver calls to the
// base class, and the calls act on the working copy.
const std::vector<WtMotorList>& CWt1800MotorSetDlg::FixedLists() const
{
    return Wt1800MotorLists();
}

bool CWt1800MotorSetDlg::IsMotorOn()
{
    return Copy().IsMotorEnabled();
}

void CWt1800MotorSetDlg::SetMotorOn(bool on)
{
    Copy().SetMotorEnabled(on);
}

bool CWt1800MotorSetDlg::ResetIntegrator()
{
    return Copy().IntegratorResetWt1800();
}

BOOL CWt1800MotorSetDlg::SendMotor(bool unitsOnly)
{
    return Copy().SendWt1800MotorSettings(unitsOnly);
}

BOOL CWt1800MotorSetDlg::ReadMotor()
{
    return Copy().ReadWt1800MotorSettings();
}

void CWt1800MotorSetDlg::ShowSettings()
{
    CheckDlgButton(IDC_WT_MOTOR_ENABLE, IsMotorOn() ? BST_CHECKED : BST_UNCHECKED);
    for (const WtMotorStep& step : Wt1800MotorSteps())
        ShowWtMotorStep(*this, step, Copy().GetMotorInfo());
    // These read the selections back from the lists, so they must run after the loop has shown the
    // record. They are called directly so that the enabling matches the record without waiting for
    // the user to change a list.
    OnSelchangeSpeedType();
    OnSelchangeTorqueType();
    OnSelchangeElectricalAngle();
}

void CWt1800MotorSetDlg::ShowStepOf(int id)
{
    // Refreshes a single control from the record, leaving text typed elsewhere in the dialog but
    // not yet stored. An id without a step does nothing.
    for (const WtMotorStep& step : Wt1800MotorSteps()) {
        if (step.Id == id)
            ShowWtMotorStep(*this, step, Copy().GetMotorInfo());
    }
}

BOOL CWt1800MotorSetDlg::StoreSettings()
{
    StoreEnable();
    for (const WtMotorStep& step : Wt1800MotorSteps()) {
        // Stops at the first step that fails. Steps before it have already written to the working
        // copy, so a FALSE doesn't mean the record is unchanged.
        if (!StoreWtMotorStep(*this, step, Copy().GetMotorInfo()))
            return FALSE;
    }
    return TRUE;
}

void CWt1800MotorSetDlg::EnableByType(int listId)
{
    DWORD_PTR type = 0;
    // Without a readable selection the type is unknown, so the controls keep their present state.
    if (GetComboSelectedData(&Combo(listId), &type) < 0)
        return;
    for (const TypeRule& rule : kTypeRules) {
        if (rule.List != listId)
            continue;
        // Type 0 is analogue and anything else counts as pulse. With torque type 1, the range, A,
        // B and calculation button go off, and the six pulse range, rated value and frequency
        // edits come on.
        for (int id : rule.Analogue)
            GetDlgItem(id)->EnableWindow(type == 0);
        for (int id : rule.Pulse)
            GetDlgItem(id)->EnableWindow(type != 0);
    }
}

void CWt1800MotorSetDlg::OnSelchangeSpeedType()
{
    EnableByType(IDC_WT_MOTOR_SPE_TYPE);
}

void CWt1800MotorSetDlg::OnSelchangeTorqueType()
{
    EnableByType(IDC_WT_MOTOR_TORQ_TYPE);
}

void CWt1800MotorSetDlg::OnSelchangeElectricalAngle()
{
    DWORD_PTR on = 0;
    // The button for the angle dialog works only while the measurement is on; an unreadable
    // selection leaves it as it is.
    if (GetComboSelectedData(&Combo(IDC_WT_MOTOR_EANG_ENA), &on) >= 0)
        GetDlgItem(IDC_WT_MOTOR_EANG)->EnableWindow(on != 0);
}

void CWt1800MotorSetDlg::OnCalculation(int kind)
{
    StoreEnable();
    // The target is the working copy, so an accepted calculation is still dropped if this dialog
    // is cancelled.
    CWt1800MotorCalcDlg calculation(Copy(), m_index, kind);
    if (calculation.DoModal() != IDOK)
        return;
    const int scale = kind == CWt1800MotorCalcDlg::kTorque ? 1 : 0;
    // Only A and B are shown again. A full ShowSettings would overwrite other fields the user has
    // typed but not stored.
    for (int id : kLinearScaleEdits[scale])
        ShowStepOf(id);
}

void CWt1800MotorSetDlg::OnCalcSpeed()
{
    OnCalculation(0);
}

void CWt1800MotorSetDlg::OnCalcTorque()
{
    OnCalculation(CWt1800MotorCalcDlg::kTorque);
}

void CWt1800MotorSetDlg::OnElectricalAngle()
{
    StoreEnable();
    DWORD_PTR on = 0;
    if (GetComboSelectedData(&Combo(IDC_WT_MOTOR_EANG_ENA), &on) < 0) {
        ShowWtWarning(*this, IDC_WT_MOTOR_EANG_ENA, "電気角測定の取得に失敗しました。");
        return;
    }
    // Stored before the dialog opens, because the angle dialog works from this record and has no
    // control for the on/off state.
    Copy().GetMotorInfo().EangEna = static_cast<int>(on);
    CWt1800MotorEangDlg angle(Copy(), m_index);
    // The result isn't needed: on OK the dialog has already written the value and input to the
    // working copy, and nothing is refreshed here.
    angle.DoModal();
}

bool CWt1800MotorSetDlg::OnButton(int id)
{
    switch (id) {
    case IDC_WT_MOTOR_SPE_CALC:
        OnCalcSpeed();
        return true;
    case IDC_WT_MOTOR_TORQ_CALC:
        OnCalcTorque();
        return true;
    case IDC_WT_MOTOR_EANG:
        OnElectricalAngle();
        return true;
    // Reports other buttons as not handled, so that OnCommand passes them on to the base class.
    default:
        return false;
    }
}

BOOL CWt1800MotorSetDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && OnButton(id))
        return TRUE;
    // The code is tested as well as the id, since a list also sends other notifications, such as
    // opening or losing focus; those go to the base class.
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case IDC_WT_MOTOR_SPE_TYPE:
            OnSelchangeSpeedType();
            return TRUE;
        case IDC_WT_MOTOR_TORQ_TYPE:
            OnSelchangeTorqueType();
            return TRUE;
        case IDC_WT_MOTOR_EANG_ENA:
            OnSelchangeElectricalAngle();
            return TRUE;
        default:
            break;
        }
    }
    return CWtMotorSetDlgBase::OnCommand(wParam, lParam);
}
