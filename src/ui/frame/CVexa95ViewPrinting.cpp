/*
 * Prints or previews the shown page as a single sheet. OnPreparePrinting sets the page count and
 * orientation, OnBeginPrinting notes whether the printer uses colour, and OnPrepareDC sets the
 * mapping and stores the page and paper rectangles in the display object host.
 * ScaleRectToPrintArea later reads those rectangles back, so OnPrepareDC must have run for the
 * printer before DrawPrintedPage places objects. The PrintPreview flag is raised for a preview and
 * cleared when it ends or fails to open.
 */
#include "app/CEnvironmentSettings.h"
#include "core/DrawUtility.h"
#include "ui/frame/CDataListHost.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/DisplayDrawContext.h"
#include "win/frame/CCmdUI.h"
#include "win/painting/CDC.h"
#include "win/printing/CPrintDialog.h"
#include "win/printing/CPrintInfo.h"

namespace {

constexpr int kTenthsPerMillimetre = 10;

// Drops the fraction towards zero: 10 at a ratio of 0.75 gives 7.
LONG Scaled(LONG value, double ratio)
{
    return static_cast<LONG>(value * ratio);
}

} // namespace

bool CVexa95View::IsPrintEnabled()
{
    const CFrameHost* app = GetFrameHost();
    return app != nullptr && (app->IsMeasuring() || app->IsLayoutChangeMode());
}

// TRUE means the id is one of the three print commands, even while printing is disabled; the
// command then counts as handled and nothing is printed.
BOOL CVexa95View::OnPrintCommand(UINT id)
{
    if (id != kPrintCommand && id != kDirectPrintCommand && id != kPrintPreviewCommand)
        return FALSE;
    if (!IsPrintEnabled())
        return TRUE;
    if (id == kPrintCommand)
        OnFilePrint();
    else if (id == kDirectPrintCommand)
        OnFilePrintDirect();
    else
        OnFilePrintPreview();
    return TRUE;
}

BOOL CVexa95View::UpdatePrintCommand(win::CCmdUI* ui)
{
    if (ui->m_nID != kPrintCommand && ui->m_nID != kDirectPrintCommand && ui->m_nID != kPrintPreviewCommand)
        return FALSE;
    ui->Enable(IsPrintEnabled());
    return TRUE;
}

// One page, in the shown page's orientation; a preview stops the objects' timer and messages until it ends.
BOOL CVexa95View::OnPreparePrinting(win::CPrintInfo* info)
{
    info->SetMaxPage(1);
    win::PRINTDLG defaults;
    if (win::GetPrinterDeviceDefaults(&defaults) && defaults.hDevMode != nullptr) {
        const CGraphLayout* layout = GetShownLayout();
        // Paper type 0 is landscape and other values are portrait. A missing layout counts as type
        // 0.
        const int paperType = layout != nullptr ? layout->GetPaperType(m_shownPage) : 0;
        defaults.hDevMode->dmOrientation = paperType == 0 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    }
    CFrameHost* app = GetFrameHost();
    // Raised before DoPreparePrinting, so the flag already stands while the preview is being
    // opened.
    if (info->m_bPreview && app != nullptr)
        app->RuntimeFlags().PrintPreview = TRUE;
    const BOOL prepared = DoPreparePrinting(info);
    // A preview that does not open must not leave the objects stopped.
    if (!prepared && info->m_bPreview && app != nullptr)
        app->RuntimeFlags().PrintPreview = FALSE;
    return prepared;
}

void CVexa95View::OnBeginPrinting(win::CDC*, win::CPrintInfo* info)
{
    // Without device settings the job counts as monochrome.
    const win::DEVMODE* mode = info->m_pPD->m_pd.hDevMode;
    m_colorPrinting = mode != nullptr && mode->dmColor == DMCOLOR_COLOR ? TRUE : FALSE;
}

// 0.1 mm units with y growing downwards; the page and the paper go to the application for the objects' scaling.
void CVexa95View::OnPrepareDC(win::CDC* dc, win::CPrintInfo* info)
{
    win::CView::OnPrepareDC(dc, info);
    // Drawing on the screen keeps the mapping of the base class and leaves the stored print
    // rectangles alone.
    if (!dc->IsPrinting())
        return;
    MapTenthMillimetresDownwards(dc);
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    const CGraphLayout* layout = GetShownLayout();
    if (objects != nullptr && layout != nullptr) {
        const SIZE page = layout->GetPageSize(m_shownPage);
        objects->SetPrintPageRect(RECT { 0, 0, page.cx, page.cy });
        // The device reports its size in whole millimetres, while the mapping counts tenths: 297
        // mm becomes 2970 units.
        objects->SetPrintArea(RECT { 0, 0, dc->GetDeviceCaps(HORZSIZE) * kTenthsPerMillimetre,
            dc->GetDeviceCaps(VERTSIZE) * kTenthsPerMillimetre });
    }
    if (CFrameHost* app = GetFrameHost())
        dc->SetBkColor(app->Settings().BackColor);
}

void CVexa95View::OnPrint(win::CDC* dc, win::CPrintInfo* info)
{
    // The framework counts pages from 1 and the view from 0.
    m_printedPage = static_cast<int>(info->m_nCurPage) - 1;
    CFrameHost* app = GetFrameHost();
    const CDisplayObjectHost* objects = GetDisplayObjectHost();
    // The background goes on before the page, or it would cover the objects.
    if (app != nullptr && objects != nullptr && app->Settings().BackPrintColor != 0) {
        const RECT area = objects->GetPrintArea();
        dc->FillSolidRect(&area, app->Settings().BackColor);
    }
    DrawPage(dc, 0);
}

// Clears the flag before the base class closes the preview, then puts the program title back on
// the main window if that window still exists.
void CVexa95View::OnEndPrintPreview(win::CDC* dc, win::CPrintInfo* info)
{
    CFrameHost* app = GetFrameHost();
    if (app != nullptr)
        app->RuntimeFlags().PrintPreview = FALSE;
    win::CView::OnEndPrintPreview(dc, info);
    const CDataListHost* titles = GetDataListHost();
    win::CWnd* main = app != nullptr ? app->GetMainWindow() : nullptr;
    if (main != nullptr && main->GetSafeHwnd() != nullptr && titles != nullptr)
        main->SetWindowText(titles->GetProgramTitle());
}

// Converts a rectangle from page units to paper units in place. Mode 0 stretches width and height
// separately, mode 1 uses the width ratio for both, and other modes the height ratio for both. For
// a 1000 by 500 page on a 2000 by 2000 area the ratios are 2 and 4, so the point 10, 10 goes to
// 20, 40 in mode 0, to 20, 20 in mode 1 and to 40, 40 in mode 2.
void CVexa95View::ScaleRectToPrintArea(RECT* rect, int fitMode) const
{
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    if (rect == nullptr || objects == nullptr)
        return;
    // The mode is stored in the host even when the rectangle is then left unscaled for want of a
    // page size.
    objects->SetPrintFitMode(fitMode);
    const RECT area = objects->GetPrintArea();
    const RECT page = objects->GetPrintPageRect();
    // A page without a size has no ratio to scale by.
    if (page.right == page.left || page.bottom == page.top)
        return;
    const double widthRatio = double(area.right - area.left) / (page.right - page.left);
    const double heightRatio = double(area.bottom - area.top) / (page.bottom - page.top);
    const double xRatio = fitMode == 0 || fitMode == 1 ? widthRatio : heightRatio;
    const double yRatio = fitMode == 1 ? widthRatio : heightRatio;
    *rect = RECT { Scaled(rect->left, xRatio), Scaled(rect->top, yRatio), Scaled(rect->right, xRatio),
        Scaled(rect->bottom, yRatio) };
}

// The shown objects keep their place on the screen: their copies go to the paper and go with the copied page.
void CVexa95View::DrawPrintedPage(win::CDC* dc, CGraphLayout& layout, const DisplayDrawContext& context)
{
    const CDisplayObjectPageInfo* shown = layout.GetPage(m_shownPage);
    if (shown == nullptr)
        return;
    const CDisplayObjectPageInfo printed(*shown);
    for (int index = 0; index < printed.GetObjectCount(); ++index) {
        CDisplayObjectInfo* object = printed.GetObject(index);
        // A copy is scaled, so DrawRect keeps its page units and is not scaled twice.
        RECT rect = object->DrawRect;
        ScaleRectToPrintArea(&rect, shown->GetPrintSizeFix());
        object->Attach(this, &rect, 0);
        // Prepared with the printer's DC and the scaled rectangle before drawing, so the object is
        // set up for the paper and not for the screen.
        object->Prepare(&rect, dc);
        object->Draw(dc, &context, context.DrawFlag);
    }
}
