/*
 * Lets the user change the operator password and the administrator time-out together. OK copies
 * the fields into members and passes them to the lock, which makes the decision and stores the
 * values. The dialog turns the lock's result into a closing, an error message or silence. The
 * password members are cleared after each attempt, whatever its result. The lock is held by
 * reference and must outlive the dialog.
 */
#include "app/CPasswordSetDlg.h"

#include "app/COperatorLock.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowStyles.h"

namespace {

constexpr DWORD kPasswordStyle = ES_PASSWORD | ES_AUTOHSCROLL;

win::DialogTemplate PasswordSetTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_PASSWORD_SET;
    dialog.caption = "パスワード設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, win::ControlKind::Static, "現在のパスワード", win::Cell(0, 0) },
        { IDC_CURRENT_PASSWORD, win::ControlKind::Edit, "", win::Cell(0, 1, 1, 2), kPasswordStyle },
        { 0, win::ControlKind::Static, "新しいパスワード", win::Cell(1, 0) },
        { IDC_NEW_PASSWORD, win::ControlKind::Edit, "", win::Cell(1, 1, 1, 2), kPasswordStyle },
        { 0, win::ControlKind::Static, "確認パスワード", win::Cell(2, 0) },
        { IDC_CONFIRM_PASSWORD, win::ControlKind::Edit, "", win::Cell(2, 1, 1, 2), kPasswordStyle },
        { 0, win::ControlKind::Static, "管理者モードタイムアウト", win::Cell(3, 0) },
        { IDC_ADMIN_TIMEOUT, win::ControlKind::Edit, "", win::Cell(3, 1), ES_AUTOHSCROLL },
        { 0, win::ControlKind::Static, "分", win::Cell(3, 2) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(4, 1), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(4, 2) },
    };
    return dialog;
}

void ShowError(win::HWND owner, const std::string& text)
{
    win::MessageBox(owner, text, "エラー", MB_OK | MB_ICONERROR);
}

} // namespace

// The time-out starts from the lock's present value, so a user who changes just the password
// applies the same time-out again.
CPasswordSetDlg::CPasswordSetDlg(COperatorLock& lock, win::CWnd* parent)
    : CDialog(PasswordSetTemplate(), parent)
    , m_lock(lock)
    , m_timeOutMinutes(lock.GetTimeOutMinutes())
{
}

BOOL CPasswordSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The limit covers the three password fields; the time-out field has none.
    for (win::CEdit* edit : { &m_currentEdit, &m_newEdit, &m_confirmationEdit })
        edit->SetLimitText(kMaxPasswordLength);
    return TRUE;
}

// The password edits are bound to members because OnInitDialog sets limits on them. The time-out
// needs no such member, since just its number is exchanged.
void CPasswordSetDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_CURRENT_PASSWORD, m_currentEdit);
    win::DDX_Control(pDX, IDC_NEW_PASSWORD, m_newEdit);
    win::DDX_Control(pDX, IDC_CONFIRM_PASSWORD, m_confirmationEdit);
    win::DDX_Text(pDX, IDC_CURRENT_PASSWORD, m_current);
    win::DDX_Text(pDX, IDC_NEW_PASSWORD, m_new);
    win::DDX_Text(pDX, IDC_CONFIRM_PASSWORD, m_confirmation);
    win::DDX_Text(pDX, IDC_ADMIN_TIMEOUT, m_timeOutMinutes);
}

void CPasswordSetDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // AskRemoveLock runs inside this call, and not until the current password has matched and both
    // new entries are equal and empty. A wrong current password is therefore reported without
    // asking about removal.
    const COperatorLock::SettingResult result = m_lock.ApplyPasswordSetting(
        m_current, m_new, m_confirmation, m_timeOutMinutes, [this] { return AskRemoveLock(); });
    // Clearing comes before the switch so that the members hold no passwords while an error box is
    // open. The result is already in a local variable and does not depend on them.
    ForgetEntries();
    switch (result) {
    case COperatorLock::SettingResult::Applied:
        EndDialog(IDOK);
        break;
    case COperatorLock::SettingResult::WrongCurrentPassword:
        ShowError(GetSafeHwnd(), "パスワードが違います");
        break;
    case COperatorLock::SettingResult::ConfirmationDiffers:
        ShowError(GetSafeHwnd(), "新しいパスワードと確認パスワードが違います");
        break;
    // The user has just declined in the question box, so no further message follows and the dialog
    // stays open.
    case COperatorLock::SettingResult::EmptyPasswordDeclined:
        break;
    }
}

BOOL CPasswordSetDlg::AskRemoveLock()
{
    // No is the default button, so pressing Enter without reading keeps the password. An answer
    // other than Yes counts as a refusal.
    const int answer = win::MessageBox(GetSafeHwnd(),
        "新しいパスワードが入力されていません。\nパスワード設定が解除されます。\n\nよろしいですか？(y/n)", "確認",
        MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
    return answer == IDYES ? TRUE : FALSE;
}

// The entries live in the edits while the dialog is open; the members need not keep them.
void CPasswordSetDlg::ForgetEntries()
{
    m_current.clear();
    m_new.clear();
    m_confirmation.clear();
}
