/*
 * Edits the electrical angle correction, which can be typed, cleared on the meter or entered by
 * the meter from a chosen input. OnClear and OnExecute run their meter command through RunChange
 * and then show the value from the working copy. ReadBackup keeps the state, value and input
 * together so that RestoreRecord and RestoreMeter can put back the record and the meter. OnOK
 * checks both fields and passes them to the target.
 */
#include "drivers/wt/CWt1800MotorEangDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "drivers/common/DriverWorkingCopy.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "drivers/wt/WtMotorDialogTemplates.h"
#include "win/controls/CComboBox.h"
#include "win/controls/ControlMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

namespace {

// Bound of the correction value in both directions, with -180 and 180 themselves accepted.
constexpr double kLimit = 180.0;
constexpr int kDecimals = 2;

} // namespace

CWt1800MotorEangDlg::CWt1800MotorEangDlg(CWtSeries& target, int, win::CWnd* parent)
    : CWtMotorMeterEdit(Wt1800MotorEangDialogTemplate(), target, parent)
{
}

BOOL CWt1800MotorEangDlg::OnInitDialog()
{
    CWtMotorMeterEdit::OnInitDialog();
    // The list must be filled first, because ShowCorrection selects an entry in it by its data.
    FillTargets();
    ShowCorrection();
    return TRUE;
}

void CWt1800MotorEangDlg::FillTargets()
{
    // Both buttons act on the meter, so they are off while the host is measuring. The value and
    // the input can still be edited.
    if (IsDriverHostMeasuring()) {
        GetDlgItem(IDC_WT_EANG_CLEAR)->EnableWindow(FALSE);
        GetDlgItem(IDC_WT_EANG_EXECUTE)->EnableWindow(FALSE);
    }
    auto& targets = static_cast<win::CComboBox&>(*GetDlgItem(IDC_WT_EANG_TARGET));
    // Emptying the list first keeps a repeated call from adding the inputs twice.
    targets.ResetContent();
    AddWtElementInputs(targets, Copy().GetNumOfElement());
}

void CWt1800MotorEangDlg::ShowCorrection()
{
    const CWt1800MotorInfo& motor = Copy().GetMotorInfo();
    SetDlgItemText(IDC_WT_EANG_VALUE, FormatText("%.*f", kDecimals, motor.EangVal));
    SelectComboByDataOr(static_cast<win::CComboBox*>(GetDlgItem(IDC_WT_EANG_TARGET)),
        static_cast<DWORD_PTR>(motor.EangTar), 0);
}

bool CWt1800MotorEangDlg::CheckTarget()
{
    DWORD_PTR target = 0;
    // A negative result means no entry could be read; the record then keeps its old input.
    if (GetComboSelectedData(static_cast<win::CComboBox*>(GetDlgItem(IDC_WT_EANG_TARGET)), &target) < 0) {
        ShowWtWarning(*this, IDC_WT_EANG_TARGET, "自動入力の取得に失敗しました。");
        return false;
    }
    Copy().GetMotorInfo().EangTar = static_cast<int>(target);
    return true;
}

bool CWt1800MotorEangDlg::CheckCorrectionValue()
{
    // An empty field gets a message of its own before a number is read from it, since a blank is
    // not a correction of zero.
    if (GetDlgItemText(IDC_WT_EANG_VALUE).empty()) {
        ShowWtWarning(*this, IDC_WT_EANG_VALUE, "補正値を入力してください。");
        return false;
    }
    const double value = GetDlgItemNumber(*this, IDC_WT_EANG_VALUE);
    if (value < -kLimit || value > kLimit) {
        ShowWtWarning(*this, IDC_WT_EANG_VALUE,
            FormatText("補正値は、%.*f ～ %.*f の範囲で設定してください。", kDecimals, -kLimit, kDecimals, kLimit));
        return false;
    }
    Copy().GetMotorInfo().EangVal = value;
    return true;
}

bool CWt1800MotorEangDlg::RunClear()
{
    return RunChange([this] { return Copy().ClearElectricalAngleCorrection(); });
}

bool CWt1800MotorEangDlg::RunAutoEnter()
{
    return RunChange([this] { return Copy().AutoEnterElectricalAngleCorrection(); });
}

void CWt1800MotorEangDlg::OnClear()
{
    // The typed value isn't checked here, because after a successful clear ShowCorrection
    // overwrites it with the one in the record.
    if (PassIntegrationGuard() && RunClear())
        ShowCorrection();
}

void CWt1800MotorEangDlg::OnExecute()
{
    // CheckTarget comes first because it stores the chosen input in the working copy on which the
    // automatic entry then runs. If any step fails, the fields are left as they are.
    if (CheckTarget() && PassIntegrationGuard() && RunAutoEnter())
        ShowCorrection();
}

BOOL CWt1800MotorEangDlg::ReadBackup()
{
    return Copy().ReadElectricalAngle(m_backup.State, m_backup.Value, m_backup.Target);
}

void CWt1800MotorEangDlg::RestoreRecord()
{
    CWt1800MotorInfo& motor = Copy().GetMotorInfo();
    motor.EangEna = m_backup.State;
    motor.EangVal = m_backup.Value;
    motor.EangTar = m_backup.Target;
}

bool CWt1800MotorEangDlg::RestoreMeter()
{
    return RunMeterStep([this] {
        return ErrorUnless(Copy().SendElectricalAngle(m_backup.State, m_backup.Value, m_backup.Target));
    });
}

void CWt1800MotorEangDlg::OnOK()
{
    // Both checks also store their field in the working copy, so the lines below copy what is on
    // the screen. A refused field keeps the dialog open and the target unchanged.
    if (!CheckCorrectionValue() || !CheckTarget())
        return;
    const CWt1800MotorInfo& from = Copy().GetMotorInfo();
    CWt1800MotorInfo& to = Target().GetMotorInfo();
    // EangEna isn't copied: CWt1800MotorSetDlg::OnElectricalAngle has already set it in the record
    // this dialog was opened on.
    to.EangVal = from.EangVal;
    to.EangTar = from.EangTar;
    EndDialog(IDOK);
}

BOOL CWt1800MotorEangDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_WT_EANG_CLEAR:
            OnClear();
            return TRUE;
        case IDC_WT_EANG_EXECUTE:
            OnExecute();
            return TRUE;
        default:
            break;
        }
    }
    return CWtMotorMeterEdit::OnCommand(wParam, lParam);
}
