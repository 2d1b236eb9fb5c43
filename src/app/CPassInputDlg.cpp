/*
 * Asks for a password and ends with OK once the lock accepts the entry. The controls are described
 * by a template built in code, and the data exchange links the edit to its members. OK fetches the
 * text, has the lock compare it, and then closes the dialog or shows an error. The lock is held by
 * reference, so it must outlive the dialog.
 */
#include "app/CPassInputDlg.h"

#include "app/COperatorLock.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

win::DialogTemplate PassInputTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_PASS_INPUT;
    dialog.caption = "パスワード入力";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { 0, win::ControlKind::Static, "パスワード", win::Cell(0, 0) },
        { IDC_PASS_INPUT_PASSWORD, win::ControlKind::Edit, "", win::Cell(0, 1, 1, 2), ES_PASSWORD | ES_AUTOHSCROLL },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(1, 1), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(1, 2) },
    };
    return dialog;
}

} // namespace

CPassInputDlg::CPassInputDlg(const COperatorLock& lock, const std::string& expected, win::CWnd* parent)
    : CDialog(PassInputTemplate(), parent)
    , m_lock(lock)
    , m_expected(expected)
{
}

BOOL CPassInputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The edit must be attached to its control through DoDataExchange before it can take a limit,
    // so the base initialization comes first.
    m_passwordEdit.SetLimitText(kMaxPasswordLength);
    return TRUE;
}

void CPassInputDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_PASS_INPUT_PASSWORD, m_passwordEdit);
    win::DDX_Text(pDX, IDC_PASS_INPUT_PASSWORD, m_entered);
}

void CPassInputDlg::OnOK()
{
    // A failed exchange leaves the dialog open without comparing anything.
    if (!UpdateData(TRUE))
        return;
    const BOOL matches = m_lock.PasswordMatches(m_entered, m_expected);
    // The entry is not kept beyond its comparison.
    m_entered.clear();
    if (!matches) {
        win::MessageBox(GetSafeHwnd(), "パスワードが違います", "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}
