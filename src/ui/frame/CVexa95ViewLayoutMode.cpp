/*
 * Runs the view's layout mode, in which the pages or the startup screen are edited.
 * BeginLayoutEditing checks the right to edit, makes sure there is a display to work on and calls
 * EnterLayoutMode. EndLayoutEditing asks through KeepOrDropChanges what to do with the edits, and
 * only then calls LeaveLayoutMode. m_changeCount tells whether there is anything to ask about,
 * BootLayoutEdited tells which layout is being edited, and m_previewMade marks a temporary display
 * that has to be dropped at the end.
 */
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CMainFrame.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

namespace {

constexpr char kModeText[] = "レイアウト変更中";

} // namespace

void CVexa95View::ClearZoomSteps()
{
    m_shrinkSteps.clear();
    m_enlargeSteps.clear();
}

// Undo and zoom steps refer to page states that no longer apply once a session starts or ends, so
// they are dropped together.
void CVexa95View::ForgetPageEdits()
{
    if (CGraphLayout* layout = CurrentLayout())
        layout->UndoList.clear();
    ClearZoomSteps();
}

std::string CVexa95View::GetModePaneText() const
{
    const auto* frame = dynamic_cast<const CMainFrame*>(GetParentFrame());
    return frame != nullptr ? frame->GetModePaneText() : std::string();
}

void CVexa95View::SetModePaneText(const std::string& text)
{
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        frame->SetModePaneText(text);
}

void CVexa95View::SendProgramState(WPARAM code)
{
    if (win::CFrameWnd* frame = GetParentFrame())
        frame->SendMessage(kProgramStateMessage, code, 0);
}

SIZE CVexa95View::GetClientSize() const
{
    RECT client {};
    GetClientRect(&client);
    return SIZE { client.right - client.left, client.bottom - client.top };
}

void CVexa95View::FitFirstPageToView()
{
    if (CGraphLayout* layout = CurrentLayout()) {
        // Used for the startup screen, whose single working page follows the size of the view's
        // client area.
        layout->SetPageSize(0, GetClientSize());
        layout->SetPaperType(0, 0);
    }
}

void CVexa95View::EnterLayoutMode()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || app->IsLayoutChangeMode())
        return;
    ForgetPageEdits();
    EndObjectInsert();
    // Filled only while empty, and LeaveLayoutMode does not clear it, so later sessions restore
    // the text saved first.
    if (m_savedModeText.empty())
        m_savedModeText = GetModePaneText();
    SetModePaneText(kModeText);
    m_nudging = FALSE;
    app->SetLayoutChangeMode(TRUE);
    ApplyBackgroundColor();
    // The view draws over the objects' child windows while they are edited.
    ModifyStyle(WS_CLIPCHILDREN, 0);
    SendProgramState(CMainFrame::kLayoutModeOn);
}

void CVexa95View::LeaveLayoutMode()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || !app->IsLayoutChangeMode())
        return;
    // An insertion still waiting would place its object at the next click outside the mode.
    EndObjectInsert();
    ModifyStyle(0, WS_CLIPCHILDREN);
    SetModePaneText(m_savedModeText);
    app->SetLayoutChangeMode(FALSE);
    ApplyBackgroundColor();
    Invalidate(TRUE);
    ForgetPageEdits();
    // A zero count lets the next session end without a question until something is changed again.
    m_changeCount = 0;
    SendProgramState(CMainFrame::kLayoutModeOff);
}

void CVexa95View::OnLayoutSavedWhileMeasuring() { }

void CVexa95View::ToggleLayoutMode()
{
    // While an object waits to be placed, the toggle is ignored.
    if (IsInsertPending())
        return;
    if (IsLayoutChangeMode())
        EndLayoutEditing();
    else
        BeginLayoutEditing();
}

void CVexa95View::BeginLayoutEditing()
{
    CFrameHost* app = GetFrameHost();
    CGraphLayout* layout = CurrentLayout();
    if (app == nullptr || layout == nullptr)
        return;
    CFrameRuntimeFlags& flags = app->RuntimeFlags();
    m_changeCount = 0;
    if (CGraphLayout* shown = GetShownLayout())
        shown->SelectObjects(m_shownPage, 0, nullptr, FALSE);
    // OnStartupScreenEdit sets the flag before it gets here, so a refusal has to take it back;
    // otherwise a later ordinary edit would open the startup screen.
    if (!app->CheckAdminMode(FALSE)) {
        flags.BootLayoutEdited = FALSE;
        return;
    }
    // For the startup screen its file is loaded into the current layout. Otherwise a display
    // already set up is reused, and a preview is made only if there is none; if that fails, the
    // mode is not entered.
    if (flags.BootLayoutEdited) {
        layout->SetView(this);
        const std::string name = app->GetBootLayoutName();
        layout->LoadLayout(name.c_str(), -1);
        FitFirstPageToView();
        SendMessage(kSetUpRunningDisplay);
        m_displayPoint = 0;
    } else if (!flags.DisplayPrepared && !PrepareLayoutPreview()) {
        return;
    }
    EnterLayoutMode();
    ShowPageChildWindows(TRUE, FALSE);
    if (m_shownPage < 0 || m_shownPage >= layout->GetPageCount())
        m_shownPage = 0;
    // An empty layout needs a first page. If its settings are not accepted, the page, the mode and
    // any preview made outside a measurement are all undone; if they are, the new page counts as a
    // change.
    if (!flags.BootLayoutEdited && layout->GetPageCount() == 0) {
        m_shownPage = 0;
        layout->SetCurrentPage(0);
        if (!RunPageSettings(0, nullptr)) {
            layout->DeletePage(0);
            LeaveLayoutMode();
            if (!IsMeasuring() && m_previewMade)
                DropLayoutPreview();
            return;
        }
        RaiseChangeCount();
    }
    SetScrollSizes(layout->GetPageSize(m_shownPage));
    Invalidate(TRUE);
}

// The layout's own file again, as the other windows of a measurement show it.
void CVexa95View::RestoreLayoutFromFile()
{
    CGraphLayout* layout = CurrentLayout();
    layout->SetView(this);
    layout->LoadLayout(nullptr, -1);
    // The shown page may be gone from the reloaded layout. With page 3 no longer selectable, the
    // next one is taken, or page 0 when GetNextPage gives -1.
    if (!IsPageSelectable(m_shownPage)) {
        const int next = GetNextPage(m_shownPage);
        m_shownPage = next != -1 ? next : 0;
    }
    SetScrollSizes(layout->GetPageSize(m_shownPage));
    for (int page = 0; page < layout->GetPageCount(); ++page)
        layout->SetPageView(page, this);
    layout->AttachObjects();
    layout->SetCurrentPage(m_shownPage);
}

// TRUE means the mode may end, whether the edits were saved, dropped or never made; FALSE means
// editing goes on.
BOOL CVexa95View::KeepOrDropChanges()
{
    if (m_changeCount == 0)
        return TRUE;
    // The third button, Cancel, is the default, so a stray Enter neither saves nor discards.
    const int answer = ShowMessageBox(
        this, "レイアウト変更情報を書き換えますか？", "確認", MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
    // Only a chosen Yes or No ends the mode; anything else keeps every edit.
    if (answer != IDYES && answer != IDNO)
        return FALSE;
    CFrameHost* app = GetFrameHost();
    CGraphLayout* layout = CurrentLayout();
    layout->SelectObjects(m_shownPage, 0, nullptr, FALSE);
    // During a measurement the edits are undone by reading the file again. Otherwise nothing is
    // reloaded here.
    if (answer == IDNO) {
        if (IsMeasuring())
            RestoreLayoutFromFile();
        return TRUE;
    }
    if (app->RuntimeFlags().BootLayoutEdited) {
        FitFirstPageToView();
        const std::string name = app->GetBootLayoutName();
        if (!app->SaveCurrentLayout(name.c_str()))
            WriteLog("起動画面を保存できません [%s]\n", name.c_str());
        // The startup layout is a separate object from the one edited, so it has to read the file
        // again to show the result.
        if (CGraphLayout* startup = StartupLayout()) {
            startup->SetView(this);
            startup->LoadLayout(name.c_str(), -1);
        }
        return TRUE;
    }
    if (!app->SaveCurrentLayout(nullptr))
        WriteLog("レイアウトを保存できません [%s]\n", layout->GetLayoutName().c_str());
    // This view is still in layout mode at this point, a state in which ReloadLayout does nothing.
    if (IsMeasuring()) {
        app->EnumProgramWindows(kReloadLayoutMessage, 0, 0);
        OnLayoutSavedWhileMeasuring();
    }
    return TRUE;
}

BOOL CVexa95View::EndLayoutEditing()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || !app->IsLayoutChangeMode())
        return TRUE;
    if (CurrentLayout() == nullptr || !KeepOrDropChanges())
        return FALSE;
    CFrameRuntimeFlags& flags = app->RuntimeFlags();
    // Must come before the flag is cleared below: with it set, TearDownRunningDisplay does not
    // store the frame's placement as that of the running display.
    if (!IsMeasuring() && flags.BootLayoutEdited) {
        SendMessage(kTearDownRunningDisplay);
        m_displayPoint = -1;
    }
    ShowPageChildWindows(IsMeasuring(), FALSE);
    LeaveLayoutMode();
    flags.BootLayoutEdited = FALSE;
    if (m_previewMade)
        DropLayoutPreview();
    return TRUE;
}

void CVexa95View::OnStartupScreenEdit()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || IsMeasuring())
        return;
    // The flag is set only on the way in. On the way out it must keep its value, because
    // KeepOrDropChanges uses it to choose the file to save.
    if (!app->IsLayoutChangeMode()) {
        app->RuntimeFlags().BootLayoutEdited = TRUE;
        m_shownPage = 0;
    }
    ToggleLayoutMode();
}
