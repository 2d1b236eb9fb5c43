/*
 * Lets the user edit the Ethernet user name and password of a CWtSeries driver in a small
 * modal-style form built in code. The driver's current values fill the fields when the dialog is
 * initialised. Nothing goes back to the driver until OK is pressed and the user name has passed
 * its check.
 */
#include "drivers/wt/CWtSeriesAccountSetDlg.h"

#include "drivers/wt/CWtSeries.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

using win::ControlKind;
using win::Units;

win::DialogTemplate AccountTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_WT_ACCOUNT_SET;
    dialog.caption = "アカウント設定";
    // The size follows from the controls plus a margin of 7: 160 + 50 + 7 = 217 across and 26 + 14
    // + 7 = 47 down. Moving or adding controls means adjusting both.
    dialog.cx = 217;
    dialog.cy = 47;
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.items = {
        { IDC_WT_ACCOUNT_USER, ControlKind::Edit, "", Units(64, 7, 81, 14), ES_AUTOHSCROLL },
        { IDC_WT_ACCOUNT_PASSWORD, ControlKind::Edit, "", Units(64, 26, 81, 14), ES_AUTOHSCROLL | ES_PASSWORD },
        { IDOK, ControlKind::PushButton, "OK", Units(160, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(160, 26, 50, 14) },
        { 0, ControlKind::Static, "ユーザー名", Units(7, 7, 52, 14) },
        { 0, ControlKind::Static, "パスワード", Units(7, 26, 52, 14) },
    };
    return dialog;
}

} // namespace

CWtSeriesAccountSetDlg::CWtSeriesAccountSetDlg(CWtSeries& driver, win::CWnd* parent)
    : CDialog(AccountTemplate(), parent)
    , m_driver(driver)
{
}

BOOL CWtSeriesAccountSetDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowSettings();
    return TRUE;
}

void CWtSeriesAccountSetDlg::ShowSettings()
{
    SetDlgItemText(IDC_WT_ACCOUNT_USER, m_driver.GetEtherUserName());
    SetDlgItemText(IDC_WT_ACCOUNT_PASSWORD, m_driver.GetEtherPassword());
}

void CWtSeriesAccountSetDlg::OnOK()
{
    const std::string user = GetDlgItemText(IDC_WT_ACCOUNT_USER);
    // The Ethernet address text separates address, user and password by commas.
    if (user.find(',') != std::string::npos) {
        win::MessageBox(GetSafeHwnd(), "ユーザー名に「,」は使用できません。", "警告", MB_OK | MB_ICONWARNING);
        GotoDlgCtrl(GetDlgItem(IDC_WT_ACCOUNT_USER));
        // Returning before the setters and EndDialog keeps the dialog open and leaves both driver
        // values as they were.
        return;
    }
    m_driver.SetEtherUserName(user);
    m_driver.SetEtherPassword(GetDlgItemText(IDC_WT_ACCOUNT_PASSWORD));
    EndDialog(IDOK);
}
