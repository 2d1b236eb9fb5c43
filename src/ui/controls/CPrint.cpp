/*
 * Runs a print job from the print dialog to the end of the document. Print calls
 * OnPreparePrinting, asks for an output file if needed, disables the main window, shows the
 * progress window and hands the page loop to PrintPages. Subclasses supply the pages through the
 * virtual methods, and the CPrintInfo passed to each of them carries the page range, current page
 * and drawing area. PrintAbortProc keeps messages flowing during the job and turns a cancel or a
 * program exit into an abort.
 */
#include "ui/controls/CPrint.h"

#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "ui/controls/CPrintingDlg.h"
#include "win/dialogs/CFileDialog.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowPositions.h"
#include "win/printing/CPrintDialog.h"
#include "win/printing/CPrintInfo.h"
#include "win/printing/CPrinterDC.h"
#include "win/text/Cp932.h"

#include <algorithm>

namespace {

// Counted in bytes, so a title made of double-byte characters keeps at most 15 of them.
constexpr std::size_t kJobNameLimit = 31;

// The "a|b||" filter as description and pattern texts, each ended by a zero byte.
std::string FilterOf(const std::string& bars)
{
    std::string filter;
    for (std::size_t i = 0; i < bars.size();) {
        // Steps by whole characters because the second byte of a double-byte character can equal
        // '|'. "A|*.a||" becomes "A", "*.a" and an empty text, each ended by a zero byte.
        const std::size_t length = win::CharLength(bars, i);
        if (length == 1 && bars[i] == '|')
            filter += '\0';
        else
            filter.append(bars, i, length);
        i += length;
    }
    return filter;
}

// Replaces the first %1 only; a format without one is returned as it is and the argument is
// dropped.
std::string WithArgument(const std::string& format, const std::string& argument)
{
    const std::size_t at = format.find("%1");
    return at == std::string::npos ? format : format.substr(0, at) + argument + format.substr(at + 2);
}

// The file the user names for printing to a file; false when the dialog is cancelled.
bool AskOutputFile(win::CWnd* parent, std::string& path, std::string& name)
{
    win::CFileDialog dialog(FALSE, "prn", "Output.prn", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
        FilterOf("プリンタ ファイル (*.prn)|*.prn|すべてのファイル (*.*)|*.*||"), parent);
    dialog.m_ofn.lpstrTitle = "ファイルへ出力";
    if (dialog.DoModal() != IDOK)
        return false;
    // Both results are written only after OK, so a cancelled dialog leaves the caller's strings
    // alone.
    path = dialog.GetPathName();
    name = dialog.GetFileName();
    return true;
}

win::CWnd* MainWindow()
{
    win::CWinApp* app = win::AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

// The main window, disabled for the job, when it was enabled before; only that one is enabled again.
win::CWnd* DisableMainWindow()
{
    win::CWnd* main = MainWindow();
    if (main == nullptr || main->GetSafeHwnd() == nullptr || !main->IsWindowEnabled())
        return nullptr;
    main->EnableWindow(FALSE);
    return main;
}

// The handle is tested again because messages run during the job, and the window may have been
// destroyed meanwhile.
void EnableAgain(win::CWnd* disabled)
{
    if (disabled != nullptr && disabled->GetSafeHwnd() != nullptr)
        disabled->EnableWindow(TRUE);
}

std::string AppName()
{
    const win::CWinApp* app = win::AfxGetApp();
    return app != nullptr ? app->GetAppName() : std::string();
}

// The upper bound is raised to at least the lower one, as std::clamp needs ordered bounds. For
// pages 1 to 5, page 9 becomes 5 and page 0 becomes 1.
UINT IntoRange(UINT page, const win::CPrintInfo& info)
{
    return std::clamp(page, info.GetMinPage(), std::max(info.GetMinPage(), info.GetMaxPage()));
}

} // namespace

CPrint::~CPrint() = default;

void CPrint::Print(win::CWnd* parent, const std::string& title, int)
{
    win::CPrintInfo info;
    // An override can call DoPreparePrinting here, which shows the dialog and obtains the printer
    // context used below.
    if (!OnPreparePrinting(&info))
        return;
    win::CPrinterDC* dc = info.m_pPD->GetPrinterDC();
    // A preparation that skipped the print dialog leaves nothing to print on.
    if (dc == nullptr) {
        WriteLog("印刷: プリンタが選ばれていないため印刷しません\n");
        return;
    }
    std::string outputPath;
    std::string outputName;
    // This comes before OnBeginPrinting, so a cancel can simply return with nothing to undo.
    if (info.m_pPD->PrintToFile() && !AskOutputFile(parent, outputPath, outputName))
        return;
    const std::string jobName = win::TruncateBytes(title, kJobNameLimit);
    const std::string outputText = outputPath.empty() ? WithArgument("%1 へ出力中", info.m_pPD->GetPortName())
                                                      : WithArgument("%1 へ", outputName);
    OnBeginPrinting(dc, &info);
    dc->SetAbortProc(PrintAbortProc);

    win::CWnd* const disabledMain = DisableMainWindow();
    // Making this window clears the abort flag, so a cancel left from an earlier job does not stop
    // this one.
    CPrintingDlg progress(parent);
    progress.SetDlgItemText(IDC_PRINTING_DOCUMENT, jobName);
    progress.SetDlgItemText(IDC_PRINTING_PRINTER, info.m_pPD->GetDeviceName());
    progress.SetDlgItemText(IDC_PRINTING_OUTPUT, outputText);
    progress.ShowWindow(SW_SHOW);
    progress.UpdateWindow();

    // The output path is empty unless the user chose printing to a file.
    const win::DOCINFO document { jobName, outputPath };
    if (dc->StartDoc(&document) <= 0) {
        EnableAgain(disabledMain);
        OnEndPrinting(dc, &info);
        progress.DestroyWindow();
        ShowMessageBox(parent, "印刷ジョブを開始できませんでした。", AppName(), MB_OK);
        return;
    }
    if (PrintPages(*dc, info, progress))
        dc->EndDoc();
    else
        dc->AbortDoc();
    // The main window is enabled before the progress window goes; otherwise the system could
    // activate another program's window.
    EnableAgain(disabledMain);
    OnEndPrinting(dc, &info);
    progress.DestroyWindow();
}

bool CPrint::PrintPages(win::CPrinterDC& dc, win::CPrintInfo& info, CPrintingDlg& progress)
{
    const UINT endPage = IntoRange(info.GetToPage(), info);
    const UINT startPage = IntoRange(info.GetFromPage(), info);
    // The range may run backwards: from page 5 to page 2 prints 5, 4, 3, 2. The loop therefore
    // ends by comparing with the last page for equality and not by a less-than test.
    const int step = endPage >= startPage ? 1 : -1;
    for (UINT page = startPage;; page += step) {
        info.m_nCurPage = page;
        OnPrepareDC(&dc, &info);
        // Running out of pages is a normal end, so the caller closes the document with EndDoc and
        // keeps what was printed.
        if (!info.m_bContinuePrinting)
            return true;
        progress.SetDlgItemText(IDC_PRINTING_PAGE, FormatText("ﾍﾟｰｼﾞ %u", page));
        // The area is set afresh for each page, from the device size in pixels, and converted with
        // whatever mapping OnPrepareDC has set up.
        info.m_rectDraw = RECT { 0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES) };
        dc.DPtoLP(&info.m_rectDraw);
        if (dc.StartPage() < 0) {
            WriteLog("印刷: ページ %u を開始できませんでした\n", page);
            return false;
        }
        // Starting a page may reset the context's attributes.
        OnPrepareDC(&dc, &info);
        OnPrint(&dc, &info);
        const int ended = dc.EndPage();
        // SP_APPABORT means that the abort procedure stopped the job, so it is not logged as a
        // printer error.
        if (ended < 0 && ended != SP_APPABORT)
            WriteLog("印刷: ページ %u を終了できませんでした\n", page);
        // Calling the abort procedure directly lets waiting messages through after each page, so
        // that a click on Cancel takes effect before the next one.
        if (ended < 0 || !PrintAbortProc(&dc, 0))
            return false;
        if (page == endPage)
            return true;
    }
}

BOOL CPrint::DoPreparePrinting(win::CPrintInfo* info)
{
    // An empty or reversed range becomes a single page, the first.
    if (info->GetMaxPage() < info->GetMinPage())
        info->SetMaxPage(info->GetMinPage());
    win::PRINTDLG& pd = info->m_pPD->m_pd;
    pd.nFromPage = static_cast<WORD>(info->GetMinPage());
    pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    // Makes the dialog create the printer context that Print fetches afterwards.
    pd.Flags |= PD_RETURNDC;
    if (info->m_pPD->DoModal() != IDOK)
        return FALSE;
    if (info->m_pPD->GetPrinterDC() == nullptr)
        return FALSE;
    info->m_strPageDesc = "ﾍﾟｰｼﾞ %u\nﾍﾟｰｼﾞ %u-%u\n";
    return TRUE;
}

void CPrint::OnPrepareDC(win::CDC*, win::CPrintInfo* info)
{
    // With a maximum of 0xFFFF, page 1 is printed and page 2 ends the job. An override that finds
    // its page count while printing has to set this member itself.
    info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

BOOL CPrint::OnPreparePrinting(win::CPrintInfo*)
{
    return TRUE;
}

void CPrint::OnBeginPrinting(win::CDC*, win::CPrintInfo*) { }

void CPrint::OnPrint(win::CDC*, win::CPrintInfo*) { }

void CPrint::OnEndPrinting(win::CDC*, win::CPrintInfo*) { }

BOOL PrintAbortProc(win::CDC*, int)
{
    // Cancel is handled inside ProcessPendingMessages, so the flag is read before each round and
    // once more after the loop.
    while (!CPrintingDlg::IsUserAbort() && win::ProcessPendingMessages()) {
        if (win::IsQuitRequested())
            return FALSE;
    }
    return CPrintingDlg::IsUserAbort() ? FALSE : TRUE;
}
