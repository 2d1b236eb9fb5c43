/*
 * Moves a table between the controls, the driver and the unit through hooks of the derived class,
 * and remembers whether the unit has it. Sending stores the controls first, and receiving shows
 * the table afterwards. OK stores the table and closes in either case, with a reminder if nothing
 * counts as sent.
 */
#include "drivers/common/CUnitTableDlg.h"

#include "drivers/common/CDriverHost.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CommandMessages.h"

CUnitTableDlg::CUnitTableDlg(const win::DialogTemplate& dialogTemplate, win::CWnd* parent)
    : CDialog(dialogTemplate, parent)
{
}

BOOL CUnitTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Columns and choices must exist before ShowTable fills them.
    PrepareControls();
    ShowTable();
    CDriverHost* host = GetDriverHost();
    if (host != nullptr && host->IsMeasuring()) {
        // Both buttons must be in the template that the derived class passes.
        GetDlgItem(kSendButton)->EnableWindow(FALSE);
        GetDlgItem(kReceiveButton)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CUnitTableDlg::Tell(const std::string& text)
{
    win::CWinApp* app = win::AfxGetApp();
    win::MessageBox(GetSafeHwnd(), text, app != nullptr ? app->GetAppName() : std::string(), MB_OK);
}

void CUnitTableDlg::Send()
{
    if (!HostAdmitsAdministrator() || !MayReachUnit())
        return;
    StoreTable();
    bool sent = false;
    {
        win::CWaitCursor wait;
        sent = SendTable();
    }
    if (sent || FailedSendCounts())
        m_sent = true;
    if (!sent)
        Tell(FailureText("設定に失敗しました。"));
}

void CUnitTableDlg::Receive()
{
    if (!MayReachUnit())
        return;
    bool read = false;
    {
        win::CWaitCursor wait;
        read = ReceiveTable();
    }
    if (!read) {
        Tell(FailureText("受信に失敗しました。"));
        return;
    }
    ShowTable();
    // A table just read from the unit needs no sending, so OK gives no reminder.
    m_sent = true;
}

void CUnitTableDlg::OnOK()
{
    StoreTable();
    if (!m_sent)
        Tell("設定が送信されていません。設定を反映するには送信が必要です。");
    EndDialog(IDOK);
}

BOOL CUnitTableDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kSendButton) {
        Send();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kReceiveButton) {
        Receive();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
