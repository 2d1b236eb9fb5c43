#include "viewer/CViewerFrame.h"

#include "ui/frame/CFrameHost.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerDoc.h"
#include "viewer/CViewerView.h"
#include "viewer/ViewerFrameResources.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CEdit.h"
#include "win/controls/CListBox.h"
#include "win/controls/CListCtrl.h"
#include "win/frame/CCmdUI.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/TimerMessages.h"
#include "win/kernel/WindowStyles.h"

CViewerFrame::CViewerFrame()
    : m_heldPointButtons(*this, *GetToolBar(), CVexa95View::kPrevPointCommand, CVexa95View::kNextPointCommand)
{
    win::RefuseFromOtherProcesses(kOpenDataFileInFolderMessage);
}

CViewerApp* CViewerFrame::App()
{
    return dynamic_cast<CViewerApp*>(GetApp());
}

CViewerDoc* CViewerFrame::ViewerDocument() const
{
    return dynamic_cast<CViewerDoc*>(GetActiveDocument());
}

CViewerView* CViewerFrame::ViewerView() const
{
    return dynamic_cast<CViewerView*>(GetActiveView());
}

int CViewerFrame::CreateBars()
{
    RegisterViewerFrameResources();
    return CMainFrame::CreateBars();
}

void CViewerFrame::RemoveOptionMenuItems() { }

CDataLinkBar* CViewerFrame::GetDataLinkBar()
{
    return m_dataLinkBar.GetSafeHwnd() != nullptr ? &m_dataLinkBar : nullptr;
}

int CViewerFrame::CreateDataLinkBar()
{
    if (!m_dataLinkBar.Create(this))
        return -1;
    m_dataLinkBar.EnableDocking(CBRS_ALIGN_BOTTOM);
    return 0;
}

BOOL CViewerFrame::CreateBuildBars()
{
    return CreateDataLinkBar() == 0 ? TRUE : FALSE;
}

void CViewerFrame::DockBuildBars()
{
    DockControlBar(&m_dataLinkBar, AFX_IDW_DOCKBAR_BOTTOM);
    RecalcLayout();
}

win::CControlBar* CViewerFrame::BarOfCommand(UINT id)
{
    return id == kDataLinkBarCommand ? &m_dataLinkBar : CMainFrame::BarOfCommand(id);
}

void CViewerFrame::ShowBuildBars(BOOL show)
{
    ShowControlBar(&m_dataLinkBar, show, FALSE);
}

BOOL CViewerFrame::PreTranslateMessage(win::MSG* msg)
{
    if (m_heldPointButtons.PreTranslateMessage(msg) || StepDisplayPointByKey(*msg))
        return TRUE;
    return CMainFrame::PreTranslateMessage(msg);
}

namespace {

// A text or list control of the frame moves its own caret or selection with the arrow keys.
bool KeepsArrowKeys(win::CWnd* wnd)
{
    for (win::CWnd* w = wnd; w != nullptr && (w->GetStyle() & WS_CHILD); w = w->GetParent()) {
        if (dynamic_cast<win::CEdit*>(w) != nullptr || dynamic_cast<win::CComboBox*>(w) != nullptr
            || dynamic_cast<win::CListBox*>(w) != nullptr || dynamic_cast<win::CListCtrl*>(w) != nullptr)
            return true;
    }
    return false;
}

} // namespace

// Left and Right step the display point from wherever the focus is in the frame (a tool bar, the data-link
// bar), not only from the view.
BOOL CViewerFrame::StepDisplayPointByKey(const win::MSG& msg)
{
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_LEFT && msg.wParam != VK_RIGHT))
        return FALSE;
    if (win::IsKeyDown(VK_SHIFT) || win::IsKeyDown(VK_CONTROL) || win::IsKeyDown(VK_MENU))
        return FALSE;
    win::CWnd* target = win::CWnd::FromHandle(msg.hwnd);
    CViewerView* view = ViewerView();
    const CFrameHost* host = GetFrameHost();
    if (target == nullptr || target->GetTopLevelParent() != this || view == nullptr
        || (host != nullptr && host->IsLayoutChangeMode()) || KeepsArrowKeys(target))
        return FALSE;
    view->SendMessage(
        WM_COMMAND, msg.wParam == VK_LEFT ? CVexa95View::kPrevPointCommand : CVexa95View::kNextPointCommand, 0);
    return TRUE;
}

LRESULT CViewerFrame::OnProgramState(int code)
{
    const LRESULT result = CMainFrame::OnProgramState(code);
    if (code != CViewerDoc::kDataSetLoaded && code != CViewerDoc::kDataSetUnloaded)
        return result;
    FillMessageCombo(FALSE);
    OnIdleUpdateCmdUI();
    RecalcLayout();
    return result;
}

CViewerFrame::ToolBarLook CViewerFrame::GetToolBarLook() const
{
    return { kViewerToolBarResource, kViewerToolBarBitmap,
        { "開く", "変換", "印刷", "ﾌﾟﾚﾋ", "起画", "環境", "条件", "前頁", "次頁", "前Ｐ", "次Ｐ", "同期", "画編" } };
}

const std::vector<win::MenuTableEntry>& CViewerFrame::GetMenuTable() const
{
    return ViewerMenuTable();
}

BOOL CViewerFrame::IsViewerCommandEnabled(UINT id) const
{
    CViewerApp* app = App();
    const bool loaded = app != nullptr && app->IsMeasuring();
    switch (id) {
    case kEnvironmentCommand:
    case kViewerLaunchCommand:
        return TRUE;
    case kExpressionCommand:
        return loaded && app->CheckAdminMode(TRUE) ? TRUE : FALSE;
    default:
        return loaded ? TRUE : FALSE;
    }
}

namespace {

bool IsViewerCommand(UINT id)
{
    switch (id) {
    case CViewerFrame::kAlarmHistoryCommand:
    case CViewerFrame::kRecalculateCommand:
    case CViewerFrame::kChannelInfoCommand:
    case CViewerFrame::kFileInfoCommand:
    case CViewerFrame::kImportMeasurementDisplayCommand:
    case CViewerFrame::kLoadDisplaySettingsCommand:
    case CViewerFrame::kSaveDisplaySettingsAsCommand:
    case CViewerFrame::kViewerLaunchCommand:
    case CViewerFrame::kExpressionCommand:
    case CViewerFrame::kPresetMessageCommand:
    case CViewerFrame::kMessageHistoryCommand:
    case CViewerFrame::kEnvironmentCommand:
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL CViewerFrame::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (!IsViewerCommand(ui->m_nID))
        return CMainFrame::OnUpdateCommandUI(ui);
    ui->Enable(IsViewerCommandEnabled(ui->m_nID));
    return TRUE;
}

// A command that reaches the frame while disabled (a key, another window)
// does nothing, as its menu item would not have offered it.
BOOL CViewerFrame::DispatchViewerCommand(UINT id)
{
    if (!IsViewerCommand(id))
        return FALSE;
    if (!IsViewerCommandEnabled(id))
        return TRUE;
    switch (id) {
    case kAlarmHistoryCommand:
        OnAlarmHistory();
        break;
    case kRecalculateCommand:
        OnRecalculate();
        break;
    case kChannelInfoCommand:
        OnChannelInfo();
        break;
    case kFileInfoCommand:
        OnFileInfo();
        break;
    case kImportMeasurementDisplayCommand:
        OnImportMeasurementDisplaySettings();
        break;
    case kLoadDisplaySettingsCommand:
        OnLoadDisplaySettings();
        break;
    case kSaveDisplaySettingsAsCommand:
        OnSaveDisplaySettingsAs();
        break;
    case kExpressionCommand:
        OnChangeExpressions();
        break;
    case kPresetMessageCommand:
        OnChangeMessage();
        break;
    case kMessageHistoryCommand:
        OnMessageHistory();
        break;
    case kEnvironmentCommand:
        OnEnvironmentSettings();
        break;
    default:
        // The measurement's start of the viewer means nothing here.
        break;
    }
    return TRUE;
}

BOOL CViewerFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0 && DispatchViewerCommand(LOWORD(wParam)))
        return TRUE;
    return CMainFrame::OnCommand(wParam, lParam);
}

LRESULT CViewerFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kOpenDataFileInFolderMessage)
        return OnOpenDataFileInFolder(reinterpret_cast<const char*>(lParam));
    if (message == WM_TIMER && m_heldPointButtons.OnTimer(wParam))
        return 0;
    return CMainFrame::WindowProc(message, wParam, lParam);
}

LRESULT CViewerFrame::OnOpenDataFileInFolder(const char* folder)
{
    CViewerApp* app = App();
    if (app == nullptr)
        return 0;
    if (folder != nullptr && *folder != '\0')
        app->SetLastViewFolder(folder);
    app->OnFileOpen();
    return 0;
}

void CViewerFrame::UpdateViews(LPARAM hint)
{
    if (win::CDocument* document = GetActiveDocument())
        document->UpdateAllViews(nullptr, hint);
}
