/*
 * Runs direct changes to the meter as separate exchanges on a working copy, so the target's own
 * record is not written here. A derived dialog calls PassIntegrationGuard and passes its change to
 * RunChange, which takes the backup first. Two flags remember whether a backup exists and whether
 * a change succeeded, and Cancel offers a restore only when both are set.
 */
#include "drivers/wt/CWtMotorMeterEdit.h"

#include "core/TextUtility.h"
#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/WtDialogSupport.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"

namespace {

constexpr char kMotorOff[] = "モータ評価機能対応がOFFとなっています。\n";
constexpr char kBackupFailed[] = "現状のバックアップに失敗しました。\n\n%s\n";
constexpr char kIntegrating[]
    = "積算中の為に設定できません。\n設定するには積算をクリアする必要があります。\n積算をクリアしますか？\n";
constexpr char kRestoreQuestion[] = "WT1800の情報が更新されています。元に戻しますか？\n";

} // namespace

CWtMotorMeterEdit::CWtMotorMeterEdit(const win::DialogTemplate& dialogTemplate, CWtSeries& target, win::CWnd* parent)
    : CDialog(dialogTemplate, parent)
    , m_target(target)
    , m_copy(NewWtWorkingCopy(target))
{
}

CWtMotorMeterEdit::~CWtMotorMeterEdit() = default;

BOOL CWtMotorMeterEdit::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_backedUp = false;
    m_changed = false;
    return TRUE;
}

std::string CWtMotorMeterEdit::ErrorUnless(bool succeeded)
{
    return succeeded ? std::string() : m_copy->GetErrorText();
}

// Success is judged by the error text alone, so an operation must return a non-empty text to
// report a failure. With motor evaluation off, no connection is opened and the operation is not
// run.
bool CWtMotorMeterEdit::RunMeterStep(const std::function<std::string()>& operation)
{
    std::string error;
    if (!m_copy->IsMotorEnabled()) {
        error = kMotorOff;
    } else {
        RunOnWtConnection(*m_copy, [&](std::string& failure) {
            failure = operation();
            return failure.empty();
        }, error);
    }
    if (error.empty())
        return true;
    ShowWtError(*this, error);
    return false;
}

bool CWtMotorMeterEdit::QueryIntegration(bool& busy)
{
    return RunMeterStep([&] { return ErrorUnless(m_copy->GetIntegratorBusy(busy)); });
}

bool CWtMotorMeterEdit::ResetIntegration()
{
    return RunMeterStep([&] { return ErrorUnless(m_copy->IntegratorResetWt1800()); });
}

// The query and the reset are separate exchanges, so no connection is held open while the user
// decides. Cancel is the default button, which keeps a stray Enter from clearing the integration.
bool CWtMotorMeterEdit::PassIntegrationGuard()
{
    bool busy = false;
    if (!QueryIntegration(busy))
        return false;
    if (!busy)
        return true;
    const int answer = win::MessageBox(
        GetSafeHwnd(), kIntegrating, "確認", MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
    return answer == IDOK && ResetIntegration();
}

// The backup is read in the same exchange as the first change and before it. If the read fails,
// the change is not attempted and the next call tries the backup again.
bool CWtMotorMeterEdit::RunChange(const std::function<BOOL()>& change)
{
    const bool changed = RunMeterStep([&] {
        if (!m_backedUp) {
            if (!ReadBackup())
                return FormatText(kBackupFailed, m_copy->GetErrorText().c_str());
            // Set before the change runs: even if that change fails, a later call must not replace
            // the original values with newer ones.
            m_backedUp = true;
        }
        return ErrorUnless(change() != FALSE);
    });
    // Stays set once any change has succeeded; a later failure must not hide that the meter
    // differs from the backup.
    m_changed = m_changed || changed;
    return changed;
}

// Yes restores and closes, No closes with the changes kept, and Cancel, the default, returns to
// the dialog.
void CWtMotorMeterEdit::OnCancel()
{
    if (!m_backedUp || !m_changed) {
        EndDialog(IDCANCEL);
        return;
    }
    const int answer = win::MessageBox(
        GetSafeHwnd(), kRestoreQuestion, "確認", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    if (answer == IDCANCEL)
        return;
    if (answer == IDYES) {
        // The record comes first and the meter after it. If the guard is refused or the meter step
        // fails, the dialog stays open with both flags still set, so the next Cancel asks again.
        RestoreRecord();
        if (!PassIntegrationGuard() || !RestoreMeter())
            return;
    }
    EndDialog(IDCANCEL);
}
