/*
 * Switches the view between the startup screen and the running display. SetUpRunningDisplay takes
 * down the startup objects' windows, moves the frame to its view placement, attaches the current
 * layout and starts the view timer; TearDownRunningDisplay undoes this and rebuilds the startup
 * screen. ReloadLayout rereads the layout during a measurement without leaving the display. They
 * share m_shownPage, and the runtime flags DisplayPrepared and BootLayoutEdited decide whether
 * window placements are saved or applied.
 */
#include "app/CEnvironmentSettings.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CFrameWnd.h"
#include "win/kernel/WindowPositions.h"

void CVexa95View::RememberPlacement(RECT& rect, int& maximised)
{
    win::CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr)
        return;
    WINDOWPLACEMENT placement;
    frame->GetWindowPlacement(&placement);
    // The normal position is the restored rectangle even while the frame is maximised, so both
    // facts survive. Without a parent frame the caller's values stay unchanged.
    rect = placement.rcNormalPosition;
    maximised = placement.showCmd == SW_SHOWMAXIMIZED ? 1 : 0;
}

void CVexa95View::DestroyAllChildWindows(CGraphLayout* layout)
{
    if (layout == nullptr)
        return;
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        for (int index = 0; index < layout->GetObjectCount(page); ++index)
            layout->GetObject(page, index)->DestroyChildWindows();
    }
}

void CVexa95View::SetUpRunningDisplay()
{
    CFrameHost* app = GetFrameHost();
    CGraphLayout* layout = CurrentLayout();
    if (app == nullptr || layout == nullptr)
        return;
    CEnvironmentSettings& settings = app->Settings();
    CGraphLayout* startup = StartupLayout();
    if (startup != nullptr && startup->GetPageCount() > 0) {
        for (int page = 0; page < startup->GetPageCount(); ++page) {
            for (int index = 0; index < startup->GetObjectCount(page); ++index) {
                startup->GetObject(page, index)->ShowChildWindows(FALSE);
                startup->GetObject(page, index)->DestroyChildWindows();
            }
        }
        // Saved before ApplyViewWindowPlacement below moves the frame; afterwards the main
        // window's own placement would be lost.
        RememberPlacement(settings.MainWindowRect, settings.MainWindowMax);
    }
    if (!app->RuntimeFlags().BootLayoutEdited)
        app->ApplyViewWindowPlacement();
    m_displayPoint = -1;
    // An empty layout starts at -1, and a negative answer from SetCurrentPage further down turns
    // that into page 0.
    m_shownPage = layout->GetPageCount() > 0 ? 0 : -1;
    // A monitor instance opens on the page its settings name.
    if (app->IsMonitorInstance() && settings.SecondPageNo >= 0 && settings.SecondPageNo < layout->GetPageCount())
        m_shownPage = settings.SecondPageNo;
    layout->SetView(this);
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        layout->SetPageView(page, this);
        // A width of 0 marks a page without a size of its own, which gets the default from the
        // settings.
        if (layout->GetPageSize(page).cx == 0)
            layout->SetPageSize(page, SIZE { LONG(settings.PageWidth), LONG(settings.PageHeight) });
    }
    if (layout->SetCurrentPage(m_shownPage) < 0) {
        m_shownPage = 0;
        layout->SetCurrentPage(0);
    }
    layout->AttachObjects();
    app->RuntimeFlags().DisplayPrepared = TRUE;
    ShowPageChildWindows(TRUE, FALSE);
    SetScrollSizes(layout->GetPageSize(0));
    Invalidate(TRUE);
    // The id is kept for TearDownRunningDisplay, where 0 means that no timer is running.
    m_viewTimer = SetTimer(kViewTimerId, kViewTimerPeriod);
}

void CVexa95View::TearDownRunningDisplay()
{
    DestroyStartButton();
    if (m_viewTimer != 0) {
        KillTimer(m_viewTimer);
        m_viewTimer = 0;
    }
    DestroyAllChildWindows(CurrentLayout());
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return;
    CFrameRuntimeFlags& flags = app->RuntimeFlags();
    // The view placement is worth saving only if a display was set up and the startup screen is
    // not being edited. It has to be read before the main placement is applied.
    if (!flags.BootLayoutEdited && flags.DisplayPrepared) {
        RememberPlacement(app->Settings().ViewWindowRect, app->Settings().ViewWindowMax);
        app->ApplyMainWindowPlacement();
    }
    // A monitor instance opens on this page at its next start.
    if (app->IsMonitorInstance())
        app->Settings().SecondPageNo = m_shownPage;
    flags.DisplayPrepared = FALSE;
    // The flag is raised just for the rebuild and then put back, so a teardown does not change
    // whether the startup screen counts as being edited.
    const BOOL edited = flags.BootLayoutEdited;
    flags.BootLayoutEdited = TRUE;
    RebuildStartupScreen(false);
    flags.BootLayoutEdited = edited;
}

void CVexa95View::RebuildStartupScreen(bool landscape)
{
    m_shownPage = 0;
    m_displayPoint = -1;
    CGraphLayout* layout = StartupLayout();
    if (layout == nullptr)
        return;
    layout->SetView(this);
    // Without a first page nothing is attached or moved; the view is merely reset and repainted.
    if (CDisplayObjectPageInfo* first = layout->GetPage(0)) {
        if (CFrameHost* app = GetFrameHost())
            app->ApplyMainWindowPlacement();
        first->SetView(this);
        if (landscape)
            first->PaperType = 0;
        layout->AttachObjects();
        ShowObjectChildWindows(layout, TRUE);
        SetScrollSizes(first->GetPageSize());
        layout->SetCurrentPage(0);
    }
    Invalidate(TRUE);
}

void CVexa95View::ReloadLayout()
{
    CFrameHost* app = GetFrameHost();
    CGraphLayout* layout = CurrentLayout();
    // A view in layout mode is left alone, since rereading the layout would throw away its unsaved
    // edits.
    if (app == nullptr || layout == nullptr || !app->IsMeasuring() || app->RuntimeFlags().BootLayoutEdited
        || app->IsLayoutChangeMode())
        return;
    // The child windows go first, while the objects they belong to are still in the layout.
    DestroyAllChildWindows(layout);
    layout->SetView(this);
    layout->LoadLayout(nullptr, -1);
    if (!IsPageSelectable(m_shownPage)) {
        const int next = GetNextPage(m_shownPage);
        const int previous = GetPrevPage(m_shownPage);
        // The next page wins, then the previous one, then page 0. If page 4 is gone, with no next
        // page and 2 before it, page 2 is shown.
        m_shownPage = next != -1 ? next : previous != -1 ? previous : 0;
    }
    SetScrollSizes(layout->GetPageSize(m_shownPage));
    for (int page = 0; page < layout->GetPageCount(); ++page)
        layout->SetPageView(page, this);
    layout->AttachObjects();
    layout->SetCurrentPage(m_shownPage);
    ShowPageChildWindows(TRUE, FALSE);
    Invalidate(TRUE);
}
