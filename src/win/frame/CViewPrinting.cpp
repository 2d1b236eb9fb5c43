/*
 * Runs a view's print jobs and opens its preview through one set of overridable steps. PrintJob
 * prepares, begins, prints page by page and ends the job itself; the preview prepares and begins,
 * then hands the job data and its device context to a window that outlives the call. Once
 * OnBeginPrinting has run, a print job reaches OnEndPrinting on failure too, so what an override
 * sets up in the one can be released in the other.
 */
#include "win/frame/CView.h"

#include "win/dialogs/CFileDialog.h"
#include "win/dialogs/MessageBox.h"
#include "win/frame/CDocument.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/LayerLog.h"
#include "win/printing/CPreviewDC.h"
#include "win/printing/CPrintDialog.h"
#include "win/printing/CPrintInfo.h"
#include "win/printing/CPrintPreviewWnd.h"
#include "win/printing/CPrinterDC.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <memory>

namespace win {
namespace {

// A job's name as the spooler keeps it: at most 31 bytes.
constexpr std::size_t kJobNameLimit = 31;

// With pages 1 to 5, page 9 becomes 5 and page 0 becomes 1. The inner max keeps the upper bound
// from falling below the lower, which std::clamp requires.
UINT IntoRange(UINT page, const CPrintInfo& info)
{
    return std::clamp(page, info.GetMinPage(), std::max(info.GetMinPage(), info.GetMaxPage()));
}

// The file the user names for printing to a file; false when the dialog is cancelled.
bool AskOutputFile(CWnd* parent, std::string& path)
{
    // Label and pattern alternate, each ended by a NUL. The NULs are added as strings of their own
    // because appending a literal stops at its first one.
    const std::string filter = Utf8ToCp932("プリンタ ファイル (*.prn)") + std::string(1, '\0') + "*.prn"
        + std::string(1, '\0') + Utf8ToCp932("すべてのファイル (*.*)") + std::string(1, '\0') + "*.*"
        + std::string(1, '\0');
    CFileDialog dialog(FALSE, "prn", "Output.prn", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent);
    const std::string title = Utf8ToCp932("ファイルへ出力");
    // Only the pointer is stored, so title must live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return true;
}

} // namespace

void CView::OnFilePrint()
{
    PrintJob(FALSE);
}

void CView::OnFilePrintDirect()
{
    PrintJob(TRUE);
}

void CView::PrintJob(BOOL direct)
{
    CPrintInfo info;
    info.m_bDirect = direct;
    // Leaving here or at the file question is still before OnBeginPrinting, so no OnEndPrinting is
    // owed.
    if (!OnPreparePrinting(&info))
        return;
    CPrinterDC* dc = info.m_pPD->GetPrinterDC();
    if (dc == nullptr) {
        LayerLog("印刷: プリンタのデバイスコンテキストがないため印刷しません\n");
        return;
    }
    std::string output;
    if (info.m_pPD->PrintToFile() && !AskOutputFile(this, output))
        return;
    const CDocument* document = GetDocument();
    const std::string name = document != nullptr && !document->GetTitle().empty()
        ? document->GetTitle()
        : (GetTopLevelParent() != nullptr ? GetTopLevelParent()->GetWindowText() : std::string());
    OnBeginPrinting(dc, &info);
    const DOCINFO job { TruncateBytes(name, kJobNameLimit), output };
    if (dc->StartDoc(&job) <= 0) {
        LayerLog("印刷: %s へ出力できません\n", Cp932ToUtf8(dc->GetOutputPath()).c_str());
        OnEndPrinting(dc, &info);
        const CWinApp* app = AfxGetApp();
        MessageBox(GetSafeHwnd(), Utf8ToCp932("印刷ジョブを開始できませんでした。"),
            app != nullptr ? app->GetAppName() : std::string(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const UINT first = IntoRange(info.GetFromPage(), info);
    const UINT last = IntoRange(info.GetToPage(), info);
    bool failed = false;
    for (UINT page = first; page <= last && !failed; ++page) {
        // Set before OnPrepareDC, whose default reads it to decide whether to go on. Asking before
        // StartPage means that no empty page is started when printing stops.
        info.m_nCurPage = page;
        OnPrepareDC(dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        info.m_rectDraw = RECT { 0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES) };
        // The page's pixels become logical units under the mapping OnPrepareDC has just set, so
        // this must come after it.
        dc->DPtoLP(&info.m_rectDraw);
        if (dc->StartPage() < 0) {
            failed = true;
            break;
        }
        // Starting a page may reset the context's attributes.
        OnPrepareDC(dc, &info);
        OnPrint(dc, &info);
        failed = dc->EndPage() < 0;
    }
    // A failed StartPage or EndPage discards the job; running out of pages, or a stop by
    // OnPrepareDC, ends it normally.
    if (failed) {
        LayerLog("印刷: ページ %u で中止しました\n", info.m_nCurPage);
        dc->AbortDoc();
    } else
        dc->EndDoc();
    OnEndPrinting(dc, &info);
}

void CView::OnFilePrintPreview()
{
    if (CPrintPreviewWnd* open = CPrintPreviewWnd::GetOpen()) {
        open->SetForegroundWindow();
        return;
    }
    auto info = std::make_unique<CPrintInfo>();
    info->m_bPreview = TRUE;
    if (!OnPreparePrinting(info.get()))
        return;
    const CPrinterDC* printer = info->m_pPD->GetPrinterDC();
    auto dc = std::make_unique<CPreviewDC>(printer != nullptr ? printer->GetDevMode() : ApplicationDevMode());
    // Both unique pointers are moved into the window below; these plain ones still reach the
    // objects if Open fails.
    CPreviewDC* const drawn = dc.get();
    CPrintInfo* const job = info.get();
    OnBeginPrinting(drawn, job);
    auto window = std::make_unique<CPrintPreviewWnd>(this, std::move(info), std::move(dc));
    if (window->Open()) {
        // The window owns itself from now on, and goes when it is closed.
        window.release();
        return;
    }
    LayerLog("印刷: プレビューの窓を作れません\n");
    // Must run while window is still in scope, since it now owns the context and the job data.
    OnEndPrintPreview(drawn, job);
}

BOOL CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    if (info == nullptr)
        return FALSE;
    if (info->GetMaxPage() < info->GetMinPage())
        info->SetMaxPage(info->GetMinPage());
    CPrintDialog& dialog = *info->m_pPD;
    PRINTDLG& pd = dialog.m_pd;
    pd.nFromPage = static_cast<WORD>(info->GetMinPage());
    pd.nToPage = static_cast<WORD>(info->GetMaxPage());
    if (info->m_bDirect || info->m_bPreview) {
        // No dialog is shown here, so the defaults are fetched and the device context made by
        // hand; below, PD_RETURNDC has the dialog make it.
        if (!GetPrinterDeviceDefaults(&pd))
            return FALSE;
        return dialog.CreatePrinterDC() != nullptr ? TRUE : FALSE;
    }
    pd.Flags |= PD_RETURNDC;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    return dialog.GetPrinterDC() != nullptr ? TRUE : FALSE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) { }

void CView::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // 0xFFFF stands for an unknown page count: page 1 is printed, and at page 2 the flag turns
    // false and PrintJob stops. An override that finds the end itself must set the flag for later
    // pages.
    if (info != nullptr)
        info->m_bContinuePrinting = info->GetMaxPage() != 0xFFFF || info->m_nCurPage == 1;
}

void CView::OnPrint(CDC* dc, CPrintInfo*)
{
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) { }

void CView::OnEndPrintPreview(CDC* dc, CPrintInfo* info)
{
    OnEndPrinting(dc, info);
}

} // namespace win
