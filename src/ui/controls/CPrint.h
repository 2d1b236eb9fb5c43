#pragma once
// A print job that needs no document or view: the print dialog, an output
// file when printing to a file, the progress window with its Cancel button,
// and the chosen pages drawn through the virtual operations that a printer
// of its own kind overrides. The job runs on the user-interface thread and
// lets the waiting messages through between pages.

#include "win/kernel/WinTypes.h"

#include <string>

class CPrintingDlg;

namespace win {
class CDC;
class CPrintInfo;
class CPrinterDC;
class CWnd;
} // namespace win

class CPrint {
public:
    virtual ~CPrint();

    // The third argument is not used; some callers pass one.
    void Print(win::CWnd* parent, const std::string& title, int unused = 0);
    // The print dialog for the job's pages; FALSE when printing is not to go on.
    BOOL DoPreparePrinting(win::CPrintInfo* info);

    // Default: printing goes on while the page count is known, else for the first page only.
    virtual void OnPrepareDC(win::CDC* dc, win::CPrintInfo* info);
    // Default: TRUE.
    virtual BOOL OnPreparePrinting(win::CPrintInfo* info);
    virtual void OnBeginPrinting(win::CDC* dc, win::CPrintInfo* info);
    virtual void OnPrint(win::CDC* dc, win::CPrintInfo* info);
    virtual void OnEndPrinting(win::CDC* dc, win::CPrintInfo* info);

private:
    // The chosen pages; false when the job is to be aborted.
    bool PrintPages(win::CPrinterDC& dc, win::CPrintInfo& info, CPrintingDlg& progress);
};

// The job's abort procedure: lets the waiting messages through; FALSE once
// the user cancelled or the program is ending.
BOOL PrintAbortProc(win::CDC* dc, int code);
