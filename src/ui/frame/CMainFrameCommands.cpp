// The frame's alarm, message-bar and layout commands with their enable rules,
// and the notice of a changed message history to the page objects.

#include "ui/frame/CMainFrame.h"

#include "model/CAlarmInfo.h"
#include "ui/frame/CDisplayObjectPageInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/frame/CCmdUI.h"

// Without a frame host the conditional yields null, so the one test covers a missing host as well
// as a missing alarm table.
void CMainFrame::StopBuzzer()
{
    CFrameHost* app = GetFrameHost();
    if (CAlarmInfo* alarms = app != nullptr ? app->GetAlarmTable() : nullptr)
        alarms->StopAlarmSound();
}

void CMainFrame::ResetAlarms()
{
    CFrameHost* app = GetFrameHost();
    CAlarmInfo* alarms = app != nullptr ? app->GetAlarmTable() : nullptr;
    // Without an alarm table nothing is reset and nothing is repainted.
    if (alarms == nullptr)
        return;
    alarms->AcknowledgeAll();
    m_lastAlarmChannel = -1;
    // Invalidation comes after the state has changed, so the repaint shows the acknowledged
    // alarms. The frame repaints even when no view is active.
    if (win::CWnd* view = GetActiveView())
        view->Invalidate();
    Invalidate();
}

BOOL CMainFrame::IsMessageCommandEnabled() const
{
    const CFrameHost* app = GetFrameHost();
    // The && chain as a whole is the condition of the ?:. A missing host gives FALSE, and so does
    // a monitor instance even while it is measuring.
    return app != nullptr && !app->IsMonitorInstance() && app->IsMeasuring() ? TRUE : FALSE;
}

void CMainFrame::UpdateMessageCommand(win::CCmdUI* ui)
{
    ui->Enable(IsMessageCommandEnabled());
}

BOOL CMainFrame::IsSaveLayoutEnabled() const
{
    const CFrameHost* app = GetFrameHost();
    const CVexa95View* view = GetPageView();
    // Saving needs a view with a changed layout and a host that is not in layout change mode;
    // while that mode lasts the answer is FALSE whatever has changed.
    return app != nullptr && view != nullptr && view->IsLayoutChanged() && !app->IsLayoutChangeMode() ? TRUE : FALSE;
}

void CMainFrame::SaveChangedLayout()
{
    CFrameHost* app = GetFrameHost();
    CVexa95View* view = GetPageView();
    // The layout change mode is not tested here. DispatchFrameCommand asks IsSaveLayoutEnabled
    // first, and another caller has to do the same.
    if (app == nullptr || view == nullptr || !view->IsLayoutChanged())
        return;
    app->SaveCurrentLayout(nullptr);
    // Clearing the flag makes IsSaveLayoutEnabled answer FALSE until the layout changes again.
    view->SetLayoutChanged(FALSE);
}

LRESULT CMainFrame::OnHistoryNotice()
{
    CFrameHost* app = GetFrameHost();
    CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    if (layout == nullptr)
        return 0;
    // Pages count from 0, so a layout of three pages gets dispatches for 0, 1 and 2. The message
    // is built anew in each pass because it is handed over by pointer, and one page's handling
    // must not reach the next.
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        win::MSG notice;
        notice.hwnd = GetSafeHwnd();
        notice.message = kObjectHistoryNotice;
        layout->DispatchMessage(page, &notice, 0);
    }
    return 0;
}

// A command that reaches the frame while disabled (a key, another window)
// does nothing, as its menu item would not have offered it.
BOOL CMainFrame::DispatchFrameCommand(UINT id)
{
    // TRUE means that the id is one of the frame's, even if its rule kept the command from
    // running; FALSE is left for ids not listed here.
    switch (id) {
    case kBuzzerStopCommand:
        if (IsMeasuring())
            StopBuzzer();
        return TRUE;
    case kAlarmResetCommand:
        if (IsMeasuring())
            ResetAlarms();
        return TRUE;
    case kSaveLayoutCommand:
        if (IsSaveLayoutEnabled())
            SaveChangedLayout();
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT CMainFrame::DispatchFrameRequest(UINT message, WPARAM, LPARAM lParam, BOOL& handled)
{
    // The flag, not the result, tells the caller whether the message was taken: OnHistoryNotice
    // returns 0, just as the default branch does.
    handled = TRUE;
    switch (message) {
    case kRunProgramMessage:
        return OnRunProgram(reinterpret_cast<const char*>(lParam));
    case kOpenFolderMessage:
        return OnOpenFolder(reinterpret_cast<const char*>(lParam));
    case kHistoryNoticeMessage:
        return OnHistoryNotice();
    default:
        handled = FALSE;
        return 0;
    }
}
