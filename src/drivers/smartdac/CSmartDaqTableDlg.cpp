/*
 * Runs the shared flow of the table dialogs: the grids are filled when the window opens, the two
 * buttons transfer the table, and OK stores it. ShowTable and StoreTable move data between grids
 * and driver, SendTable and ReceiveTable between driver and unit; the derived dialog supplies all
 * four. A successful transfer in either direction sets m_sent, which silences the warning on OK.
 */
#include "drivers/smartdac/CSmartDaqTableDlg.h"

#include "drivers/smartdac/CSmartDaqHost.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CommandMessages.h"

CSmartDaqTableDlg::CSmartDaqTableDlg(const win::DialogTemplate& dialogTemplate, CSmartDaq& driver, win::CWnd* parent)
    : CDialog(dialogTemplate, parent)
    , m_driver(driver)
{
}

BOOL CSmartDaqTableDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowTable();
    CDriverHost* host = GetDriverHost();
    if (host != nullptr && host->IsMeasuring()) {
        GetDlgItem(kSendButton)->EnableWindow(FALSE);
        GetDlgItem(kReceiveButton)->EnableWindow(FALSE);
    }
    return TRUE;
}

void CSmartDaqTableDlg::Tell(const char* text)
{
    win::CWinApp* app = win::AfxGetApp();
    win::MessageBox(GetSafeHwnd(), text, app != nullptr ? app->GetAppName() : std::string(), MB_OK);
}

void CSmartDaqTableDlg::Send()
{
    CDriverHost* host = GetDriverHost();
    if (host == nullptr || !host->CheckAdminMode())
        return;
    // Stored before the transfer, so the edits stay in the driver's table even when sending fails.
    StoreTable();
    bool sent = false;
    {
        // The inner block ends the wait cursor before Tell can open its message box.
        win::CWaitCursor wait;
        sent = SendTable();
    }
    if (sent)
        m_sent = true;
    else
        Tell("設定に失敗しました。");
}

void CSmartDaqTableDlg::Receive()
{
    bool read = false;
    {
        win::CWaitCursor wait;
        read = ReceiveTable();
    }
    if (!read) {
        Tell("受信に失敗しました。");
        return;
    }
    ShowTable();
    m_sent = true;
}

void CSmartDaqTableDlg::OnOK()
{
    StoreTable();
    // Only a warning: the dialog still closes with IDOK and the stored table is kept.
    if (!m_sent)
        Tell("設定が送信されていません。設定を反映するには送信が必要です。");
    EndDialog(IDOK);
}

BOOL CSmartDaqTableDlg::OnCommand(WPARAM wParam, LPARAM lParam)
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
