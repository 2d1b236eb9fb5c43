#include "viewer/CViewerView.h"

#include "app/CEnvironmentSettings.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CFrameRuntimeFlags.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerApp.h"
#include "win/frame/CDocument.h"
#include "win/kernel/CWaitCursor.h"

bool CViewerView::IsShowingPages(CViewerApp& app)
{
    return app.IsDataSetShown() || app.IsLayoutChangeMode() || app.RuntimeFlags().DisplayPrepared;
}

bool CViewerView::IsStartupPageFlagSet(CViewerApp& app)
{
    return app.IsStartupPage() || app.RuntimeFlags().BootLayoutEdited;
}

void CViewerView::OnUpdate(win::CView*, LPARAM hint, void*)
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    if (!IsShowingPages(*app)) {
        ShowStartupPage(*app, hint);
        return;
    }
    switch (hint) {
    case kHintDataSetLoaded:
    case kHintPagesRebuilt:
        ShowLoadedPages(*app, hint);
        break;
    case kHintDataSetUnloaded:
    case kHintLayoutReplaced:
        ShowPagesAgain(*app, hint);
        break;
    default:
        break;
    }
}

void CViewerView::ShowStartupPage(CViewerApp& app, LPARAM hint)
{
    CGraphLayout* boot = app.GetBootLayout();
    if (boot == nullptr)
        return;
    if (hint == kHintStartupDone)
        AttachBootLayout(app);
    SetScrollSizes(boot->GetPageSize(0));
}

void CViewerView::AttachBootLayout(CViewerApp& app)
{
    CGraphLayout* boot = app.GetBootLayout();
    if (boot == nullptr || boot->GetPageCount() <= 0)
        return;
    // The objects take the start-up page's lists while they are attached.
    const BOOL startupPage = app.IsStartupPage();
    app.SetStartupPage(TRUE);
    boot->SetView(this);
    for (int page = 0; page < boot->GetPageCount(); ++page)
        boot->SetPageView(page, this);
    boot->AttachObjects();
    SetShownPage(0);
    ShowObjectChildWindows(boot, TRUE);
    app.SetStartupPage(startupPage);
    boot->SetCurrentPage(0);
}

// The main window's place is kept for the start-up page also when the start-up layout has no pages.
void CViewerView::LeaveStartupPage(CViewerApp& app)
{
    CEnvironmentSettings& settings = app.Settings();
    RememberPlacement(settings.MainWindowRect, settings.MainWindowMax);
    CGraphLayout* boot = app.GetBootLayout();
    if (boot == nullptr)
        return;
    for (int page = 0; page < boot->GetPageCount(); ++page) {
        for (int index = 0; index < boot->GetObjectCount(page); ++index) {
            boot->GetObject(page, index)->ShowChildWindows(FALSE);
            boot->GetObject(page, index)->DestroyChildWindows();
        }
    }
}

int CViewerView::StartPageOf(CViewerApp& app) const
{
    const CGraphLayout* layout = app.GetCurrentLayout();
    const int wanted = app.GetStartPage();
    if (layout != nullptr && wanted >= 0 && wanted < layout->GetPageCount() && IsPageSelectable(wanted))
        return wanted;
    const int first = GetNextPage(-1);
    return first >= 0 ? first : 0;
}

void CViewerView::ShowLoadedPages(CViewerApp& app, LPARAM hint)
{
    CGraphLayout* layout = app.GetCurrentLayout();
    if (layout == nullptr)
        return;
    win::CWaitCursor wait;
    if (hint == kHintDataSetLoaded) {
        LeaveStartupPage(app);
        if (!app.RuntimeFlags().BootLayoutEdited)
            app.ApplyViewWindowPlacement();
        ResetDisplayPoint();
        SetShownPage(StartPageOf(app));
        ReadDisplayRecord();
    }
    AttachCurrentLayout(app, *layout, hint);
    if (hint == kHintPagesRebuilt) {
        SetDisplayPoint(app.GetDisplayPoint());
        ReadDisplayRecord();
        DispatchToEveryPage(kAlignOnPointMessage, WPARAM(GetDisplayPoint() & 0xFFFFFFFF), 0);
        OnDisplayPointMoved();
    }
    Invalidate(TRUE);
}

// The loaded layout's pages take the window size unless they have one; a
// loaded first page with a size gives the window its size.
void CViewerView::AttachCurrentLayout(CViewerApp& app, CGraphLayout& layout, LPARAM hint)
{
    CEnvironmentSettings& settings = app.Settings();
    layout.SetView(this);
    for (int page = 0; page < layout.GetPageCount(); ++page) {
        layout.SetPageView(page, this);
        if (layout.GetPageSize(page).cx == 0)
            layout.SetPageSize(page, SIZE { LONG(settings.PageWidth), LONG(settings.PageHeight) });
    }
    if (hint == kHintDataSetLoaded && layout.GetPageCount() > 0 && layout.GetPageSize(0).cx != 0) {
        settings.PageWidth = layout.GetPageSize(0).cx;
        settings.PageHeight = layout.GetPageSize(0).cy;
    }
    if (layout.SetCurrentPage(GetShownPage()) < 0)
        SetShownPage(0);
    SetScrollSizes(layout.GetPageSize(GetShownPage()));
    layout.AttachObjects();
    SetLayoutChanged(FALSE);
    // The shared drawing shows the layout's pages once the display is prepared.
    app.RuntimeFlags().DisplayPrepared = TRUE;
    ShowPageChildWindows(TRUE, FALSE);
}

void CViewerView::ShowPagesAgain(CViewerApp& app, LPARAM hint)
{
    SetShownPage(0);
    DestroyAllChildWindows(app.GetCurrentLayout());
    CEnvironmentSettings& settings = app.Settings();
    if (!IsStartupPageFlagSet(app))
        RememberPlacement(settings.ViewWindowRect, settings.ViewWindowMax);
    if (hint == kHintDataSetUnloaded) {
        app.RuntimeFlags().DisplayPrepared = FALSE;
        AttachBootLayout(app);
        app.ApplyMainWindowPlacement();
        if (const CGraphLayout* boot = app.GetBootLayout())
            SetScrollSizes(boot->GetPageSize(0));
    }
    Invalidate(TRUE);
}

// Entering start-up screen editing: the pages of the start-up layout as a data set's.
void CViewerView::SetUpRunningDisplay()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    app->RuntimeFlags().DisplayPrepared = TRUE;
    if (win::CDocument* document = GetDocument())
        document->UpdateAllViews(nullptr, kHintDataSetLoaded);
}

void CViewerView::TearDownRunningDisplay()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    ShowPageChildWindows(FALSE, TRUE);
    if (win::CDocument* document = GetDocument())
        document->UpdateAllViews(nullptr, kHintDataSetUnloaded);
    app->RuntimeFlags().DisplayPrepared = FALSE;
}
