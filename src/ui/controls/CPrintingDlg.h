#pragma once
// The modeless window shown while a print job runs: the document, the
// printer, where the output goes and the page being printed, with a Cancel
// button. Cancel raises the program's one user-abort flag, which the print
// job's abort procedure reads between pages; making the window clears it.

#include "win/dialogs/CDialog.h"

constexpr UINT IDD_PRINTING = 25103;
constexpr int IDC_PRINTING_DOCUMENT = 25401;
constexpr int IDC_PRINTING_PRINTER = 25402;
constexpr int IDC_PRINTING_OUTPUT = 25403;
constexpr int IDC_PRINTING_PAGE = 25404;

class CPrintingDlg : public win::CDialog {
public:
    // Makes the window, hidden until shown, and clears the user-abort flag.
    explicit CPrintingDlg(win::CWnd* parent);
    ~CPrintingDlg() override;

    static BOOL IsUserAbort();
    static void SetUserAbort(BOOL abort);

    BOOL OnInitDialog() override;
    void OnCancel() override;
};
