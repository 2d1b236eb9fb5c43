/*
 * Shows the state of a running print job in a modeless window and records whether the user
 * cancelled it. The window and the job share only a file-level flag: the constructor clears it,
 * OnCancel raises it and IsUserAbort reads it. Print fills in the texts through the control
 * identifiers.
 */
#include "ui/controls/CPrintingDlg.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

// Kept outside the class instance because the abort procedure has no pointer to the dialog.
BOOL g_userAbort = FALSE;

win::DialogTemplate PrintingTemplate()
{
    win::DialogTemplate dialog;
    dialog.id = IDD_PRINTING;
    dialog.cx = 133;
    dialog.cy = 95;
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    // Starts hidden, so Print can fill in the texts before the window appears.
    dialog.visible = false;
    dialog.items = {
        { 0, win::ControlKind::Static, "印刷中", win::Units(0, 9, 133, 8), SS_CENTER },
        { IDC_PRINTING_DOCUMENT, win::ControlKind::Static, "", win::Units(0, 19, 133, 8), SS_CENTER },
        { 0, win::ControlKind::Static, "を", win::Units(0, 29, 133, 8), SS_CENTER },
        { IDC_PRINTING_PRINTER, win::ControlKind::Static, "", win::Units(0, 40, 133, 8), SS_CENTER },
        { IDC_PRINTING_OUTPUT, win::ControlKind::Static, "", win::Units(0, 50, 133, 8), SS_CENTER },
        { IDC_PRINTING_PAGE, win::ControlKind::Static, "", win::Units(0, 60, 133, 8), SS_CENTER },
        { IDCANCEL, win::ControlKind::PushButton, "ｷｬﾝｾﾙ", win::Units(44, 74, 45, 15), BS_DEFPUSHBUTTON },
    };
    return dialog;
}

} // namespace

CPrintingDlg::CPrintingDlg(win::CWnd* parent)
    : CDialog(PrintingTemplate(), parent)
{
    Create(parent);
    g_userAbort = FALSE;
}

// Covers a dialog that goes out of scope while its window still exists; Print normally destroys
// the window itself.
CPrintingDlg::~CPrintingDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BOOL CPrintingDlg::IsUserAbort()
{
    return g_userAbort;
}

void CPrintingDlg::SetUserAbort(BOOL abort)
{
    g_userAbort = abort;
}

BOOL CPrintingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (const win::CWinApp* app = win::AfxGetApp())
        SetWindowText(app->GetAppName());
    CenterWindow();
    // The job disables the main window, and the toolkit passes that on to the windows it owns: this one must
    // still take the user's Cancel.
    EnableWindow(TRUE);
    return TRUE;
}

void CPrintingDlg::OnCancel()
{
    // This only requests the stop. The job ends when PrintAbortProc next reads the flag.
    g_userAbort = TRUE;
    CDialog::OnCancel();
}
