/*
 * Creates the frame's window and view, fits the view between the bars, and passes commands and
 * item states along the chain of view, frame and application. LoadFrame stores the creation
 * context, which WM_CREATE reads through OnCreate, OnCreateClient and CreateView;
 * InitialUpdateFrame then picks an active view and can show the frame. Messages enter at
 * WindowProc, which hands WM_COMMAND to RouteCommand. The active view is held as a window handle
 * and looked up on each use. PostNcDestroy deletes the frame, so code that may destroy the window
 * must not touch members afterwards.
 */
#include "win/frame/CFrameWnd.h"

#include "win/frame/CCmdUI.h"
#include "win/frame/CControlBar.h"
#include "win/frame/CCreateContext.h"
#include "win/frame/CDockLayout.h"
#include "win/frame/CDocument.h"
#include "win/frame/CMenu.h"
#include "win/frame/CRecentFileList.h"
#include "win/frame/CStatusBar.h"
#include "win/frame/ControlBarStyles.h"
#include "win/frame/CView.h"
#include "win/frame/DropFiles.h"
#include "win/frame/FrameMenuBar_p.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/LayerLog.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/PlacementMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/text/Cp932.h"

namespace win {
namespace {

constexpr int kDefaultWidth = 1024;
constexpr int kDefaultHeight = 768;

// CW_USEDEFAULT is replaced field by field. The RECT holds edges, not sizes: x 100 with a default
// width gives left 100 and right 1124.
RECT CreationRect(const CREATESTRUCT& cs)
{
    const int x = cs.x == CW_USEDEFAULT ? 0 : cs.x;
    const int y = cs.y == CW_USEDEFAULT ? 0 : cs.y;
    const int width = cs.cx == CW_USEDEFAULT ? kDefaultWidth : cs.cx;
    const int height = cs.cy == CW_USEDEFAULT ? kDefaultHeight : cs.cy;
    return RECT { x, y, x + width, y + height };
}

} // namespace

// m_dock exists from construction on, so the bar methods use it without a null check, unlike
// m_menuBar, which is made on demand.
CFrameWnd::CFrameWnd()
    : m_dock(std::make_unique<CDockLayout>())
{
}

CFrameWnd::~CFrameWnd()
{
    // A frame can go without WM_DESTROY, for instance when PreCreateWindow refuses, so the
    // application's pointer is also cleared here.
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context, const std::string& title)
{
    if (GetSafeHwnd() != nullptr)
        return FALSE;
    CREATESTRUCT cs;
    cs.hwndParent = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    cs.style = style & ~WS_CHILD;
    cs.lpszName = title.c_str();
    if (!PreCreateWindow(cs)) {
        // No window exists yet whose destruction would delete the frame, so PostNcDestroy is
        // called by hand. Only the return may follow it.
        PostNcDestroy();
        return FALSE;
    }
    m_className = cs.lpszClass != nullptr && *cs.lpszClass != '\0' ? cs.lpszClass : kDefaultClassName;
    // PreCreateWindow may have set a null name; a std::string cannot be built from null, so it
    // becomes an empty title.
    const std::string name = cs.lpszName != nullptr ? cs.lpszName : "";
    // WS_VISIBLE is remembered but kept out of Create, so the window is shown only after WM_CREATE
    // has made the view.
    const bool visible = (cs.style & WS_VISIBLE) != 0;
    // OnCreate reads this while Create runs. It is cleared after success only, since on failure
    // the frame is already deleted.
    m_creating = context;
    // A window destroyed while it is created has deleted its frame.
    if (!Create(name, cs.style & ~(WS_CHILD | WS_VISIBLE), CreationRect(cs), parent, resourceId))
        return FALSE;
    m_creating = nullptr;
    if (!PublishWindow(m_className))
        LayerLog("frame: %s cannot be reached by other processes", m_className.c_str());
    if (visible)
        ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

CView* CFrameWnd::GetActiveView() const
{
    // The cast gives null both when the handle finds no window and when the window is not a view.
    return dynamic_cast<CView*>(FromHandle(m_activeView));
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    // A view without a window has no handle to store and so counts as no active view.
    m_activeView = view != nullptr ? view->GetSafeHwnd() : nullptr;
    if (view != nullptr && notify)
        view->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    const CView* view = GetActiveView();
    return view != nullptr ? view->GetDocument() : nullptr;
}

// Cuts the client area from the outside in: menu bar, undocked bottom bars, docked rows, then the
// view in what is left. The order matters because each step starts from the rectangle the previous
// one left. With a client 600 high, a menu bar of 20 and a status bar of 22, Arrange receives 20
// to 578.
void CFrameWnd::RecalcLayout()
{
    RECT area;
    GetClientRect(&area);
    if (m_menuBar)
        area.top += m_menuBar->Place(area);
    // Bars that are not docked keep to their edge, outside the docked rows (the status bar).
    for (CControlBar* bar : m_bars) {
        if (GetDockSide(bar) != 0 || !bar->IsVisible() || !(bar->GetBarStyle() & CBRS_ALIGN_BOTTOM))
            continue;
        const SIZE size = bar->CalcFixedLayout(TRUE, TRUE);
        // The bottom edge moves up first and then serves as the bar's top, so a second such bar
        // stacks above the first.
        area.bottom -= size.cy;
        bar->MoveWindow(area.left, area.bottom, area.right - area.left, size.cy, TRUE);
    }
    m_dock->Arrange(area);
    CView* view = GetActiveView();
    // Until a view is made active, the one with the first pane's id is fitted instead.
    if (view == nullptr)
        view = dynamic_cast<CView*>(GetDlgItem(int(AFX_IDW_PANE_FIRST)));
    if (view == nullptr)
        return;
    view->MoveWindow(area, TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    SetForegroundWindow();
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible)
{
    if (GetActiveView() == nullptr) {
        // FALSE leaves the focus alone here; it is set at the end, once the frame is shown.
        if (auto* view = dynamic_cast<CView*>(GetDlgItem(int(AFX_IDW_PANE_FIRST))))
            SetActiveView(view, FALSE);
    }
    if (document != nullptr) {
        // A copy, because OnInitialUpdate may add or remove views, which would invalidate
        // iterators into the document's own list.
        const std::vector<CView*> views = document->GetViews();
        for (CView* view : views) {
            if (view->GetParentFrame() == this)
                view->OnInitialUpdate();
        }
    }
    // Laid out before showing, so the frame appears with its view in place.
    RecalcLayout();
    if (!makeVisible)
        return;
    ActivateFrame();
    if (CView* view = GetActiveView())
        view->SetFocus();
}

// The first TRUE ends the search. When nobody answers, OnInitMenuPopup sees it through IsAnswered
// and greys the item.
void CFrameWnd::UpdateCommandUI(CCmdUI& ui)
{
    CView* view = GetActiveView();
    if (view != nullptr && view->OnUpdateCommandUI(&ui))
        return;
    if (OnUpdateCommandUI(&ui))
        return;
    if (CWinApp* app = AfxGetApp())
        app->OnUpdateCommandUI(&ui);
}

BOOL CFrameWnd::OnUpdateCommandUI(CCmdUI* ui)
{
    // Without a status bar the command falls to the base class, which also keeps the dereference
    // below from meeting null.
    if (ui->m_nID != ID_VIEW_STATUS_BAR || GetControlBar(AFX_IDW_STATUS_BAR) == nullptr)
        return CWnd::OnUpdateCommandUI(ui);
    ui->SetCheck(GetControlBar(AFX_IDW_STATUS_BAR)->IsVisible() ? 1 : 0);
    ui->Enable(TRUE);
    return TRUE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CControlBar* statusBar = GetControlBar(AFX_IDW_STATUS_BAR);
    if (lParam == 0 && LOWORD(wParam) == ID_VIEW_STATUS_BAR && statusBar != nullptr) {
        ShowControlBar(statusBar, statusBar->IsVisible() ? FALSE : TRUE, FALSE);
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu)
{
    if (popup == nullptr || sysMenu)
        return;
    const CRecentFileList* recentFiles = AfxGetApp() != nullptr ? AfxGetApp()->GetRecentFileList() : nullptr;
    // The list's items have their states from the list.
    const bool listed = recentFiles != nullptr && recentFiles->UpdateMenu(*popup);
    for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
        const UINT id = popup->GetMenuItemID(i);
        // GetMenuItemID gives 0 for a separator and UINT(-1) for a submenu; neither is a command
        // to ask about.
        if (id == 0 || id == UINT(-1) || (listed && IsRecentFileCommand(id)))
            continue;
        CCmdUI ui(id);
        UpdateCommandUI(ui);
        const BOOL enabled = ui.IsAnswered() && ui.IsEnabled();
        // Addressed by position, since a lookup by id stops at the first item with that id.
        popup->EnableMenuItem(UINT(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        popup->CheckMenuItem(UINT(i), MF_BYPOSITION | (ui.GetCheck() != 0 ? MF_CHECKED : MF_UNCHECKED));
        // ModifyMenu rebuilds the item from its flags, so the state just set is read back and
        // passed on; otherwise new text would lose the grey and the check mark.
        if (ui.HasText())
            popup->ModifyMenu(UINT(i), MF_BYPOSITION | popup->GetMenuState(UINT(i), MF_BYPOSITION), id, ui.GetText());
    }
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return OnCreate(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_SIZE:
        RecalcLayout();
        return 0;
    case WM_CLOSE:
        // OnClose may delete the frame, so only the return follows.
        OnClose();
        return 0;
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_INITMENUPOPUP:
        OnInitMenuPopup(CMenu::FromHandle(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_COMMAND:
        return RouteCommand(wParam, lParam);
    case WM_DESTROY:
        // Only the main window ends the message loop; the base class gets WM_DESTROY in either
        // case.
        if (CWinApp* app = AfxGetApp(); app != nullptr && app->m_pMainWnd == this) {
            app->m_pMainWnd = nullptr;
            PostQuitMessage(0);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CFrameWnd::OnMenuSelect(UINT id, UINT flags)
{
    if (flags == kMenuClosedFlags || (flags & MF_POPUP) != 0 || (flags & MF_SEPARATOR) != 0 || id == 0) {
        SetMessageText(std::string());
        return;
    }
    SetMessageText(GetMessageString(id));
}

// Takes the text apart in steps: "&Open...\tCtrl+O" loses the tab and shortcut, then the access
// mark, then the dots, and ends as "Open". An id the menu does not have gives an empty string.
std::string CFrameWnd::GetMessageString(UINT id) const
{
    std::string text;
    if (m_menu == nullptr || m_menu->GetMenuString(id, text, MF_BYCOMMAND) == 0)
        return std::string();
    if (const auto tab = text.find('\t'); tab != std::string::npos)
        text.erase(tab);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // In code page 932 a lead byte and the byte after it are one character and are copied
        // together. A lead byte at the very end has no partner and is handled as a single byte.
        if (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
            plain += text.substr(i, 2);
            ++i;
        } else if (text[i] != '&') {
            plain += text[i];
        }
    }
    while (plain.size() >= 3 && plain.compare(plain.size() - 3, 3, "...") == 0)
        plain.erase(plain.size() - 3);
    return plain;
}

void CFrameWnd::SetMessageText(const std::string& text)
{
    if (auto* bar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        bar->SetPaneText(0, text);
}

std::string CFrameWnd::GetMessageText() const
{
    const auto* bar = dynamic_cast<const CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
    return bar != nullptr ? bar->GetPaneText(0) : std::string();
}

// The active view first, then this frame's own handlers, then the application.
LRESULT CFrameWnd::RouteCommand(WPARAM wParam, LPARAM lParam)
{
    // The view's handler may destroy this frame. The saved handle lets the check below find that
    // out without reading a member.
    const HWND self = GetSafeHwnd();
    CView* view = GetActiveView();
    if (lParam == 0 && view != nullptr && view->SendMessage(WM_COMMAND, wParam, lParam) == 0)
        return 0;
    if (FromHandle(self) != this)
        return 0;
    // Calls the base version by name; the virtual WindowProc would come straight back here. A
    // result of 0 means handled.
    if (CWnd::WindowProc(WM_COMMAND, wParam, lParam) == 0)
        return 0;
    CWinApp* app = AfxGetApp();
    return lParam == 0 && app != nullptr && app->OnCommand(LOWORD(wParam)) ? 0 : 1;
}

int CFrameWnd::OnCreate(CREATESTRUCT* cs)
{
    return OnCreateClient(cs, m_creating) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    // A frame without a view factory is valid and is created without a view.
    if (context == nullptr || !context->m_newView)
        return TRUE;
    return CreateView(context) != nullptr ? TRUE : FALSE;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    CView* view = context != nullptr && context->m_newView ? context->m_newView() : nullptr;
    if (view == nullptr) {
        LayerLog("frame: no view was made");
        return nullptr;
    }
    // Attached before the window is created, so the document already lists the view during
    // creation.
    if (context->m_pCurrentDoc != nullptr)
        context->m_pCurrentDoc->AddView(view);
    RECT client;
    GetClientRect(&client);
    if (!view->Create(std::string(), WS_CHILD | WS_VISIBLE, client, this, id)) {
        LayerLog("frame: the view window cannot be created");
        // The document must not close with its last view here: it is not yet shown.
        CDocument* document = view->GetDocument();
        // The flag is off only while the view is deleted and then restored, so the document still
        // closes with a later last view.
        const BOOL autoDelete = document != nullptr ? document->m_bAutoDelete : FALSE;
        if (document != nullptr)
            document->m_bAutoDelete = FALSE;
        delete view;
        if (document != nullptr)
            document->m_bAutoDelete = autoDelete;
        return nullptr;
    }
    return view;
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::OnDropFiles(HDROP drop)
{
    SetForegroundWindow();
    CWinApp* app = AfxGetApp();
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count && app != nullptr; ++i) {
        // The length excludes the terminating null, so a path of 12 characters needs a buffer of
        // 13. The string keeps room for that null itself.
        std::string path(DragQueryFile(drop, i, nullptr, 0), '\0');
        DragQueryFile(drop, i, path.data(), UINT(path.size() + 1));
        app->OpenDocumentFile(path.c_str());
    }
    // Releases the drop handle, so it must come after the last DragQueryFile.
    DragFinish(drop);
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

} // namespace win
