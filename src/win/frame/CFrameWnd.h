#pragma once
// The main frame: a top-level window that holds the active view in its
// client area. A frame is reachable by other processes of this user under
// the window class name that PreCreateWindow puts into cs.lpszClass, and
// under its window text (FindWindow, PostMessage, SendMessage, WM_COPYDATA,
// SetForegroundWindow); their messages run on the user-interface thread, in
// WindowProc, as local ones do. Destroying the window withdraws it.
//
// WM_CLOSE destroys the window (OnClose); dropped files are opened
// (OnDropFiles). When the destroyed frame is the application's main window,
// m_pMainWnd is cleared and the message loop ends (PostQuitMessage(0)).
// Frames delete themselves once their window is destroyed, so frames are made
// with new (the template's frame factory).
//
// A frame may have a menu bar (WM_INITMENUPOPUP before a popup opens, whose
// items then take their states from the command route; an item nobody
// answers for is greyed) and bars docked at its edges. Commands of menus, tool
// bars and accelerators (WM_COMMAND with lParam 0) go to the active view,
// then to the frame, then to the application.

#include "win/frame/DropFiles.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowStyles.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The control id of a frame's view.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

namespace win {

class CCmdUI;
class CControlBar;
class CDockLayout;
class CDocument;
class CMenu;
class CView;
class FrameMenuBar;
struct CCreateContext;

class CFrameWnd : public CWnd {
public:
    // The class name of a frame whose PreCreateWindow names none.
    static constexpr const char* kDefaultClassName = "ZmoFrame";

    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the window: cs starts with the style, no parent, the layer's
    // default rectangle (CW_USEDEFAULT) and the title given; PreCreateWindow
    // may change any of them. With a context the view is made in WM_CREATE
    // (OnCreate, OnCreateClient). The window stays hidden until shown unless
    // the style has WS_VISIBLE. FALSE for a frame whose window exists already;
    // any other FALSE means the frame has deleted itself.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
        CCreateContext* context = nullptr, const std::string& title = std::string());
    // FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    const std::string& GetWindowClassName() const { return m_className; }

    CView* GetActiveView() const;
    // notify: the view also takes the focus.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    // The active view's document.
    virtual CDocument* GetActiveDocument() const;

    // Places the active view over the whole client area (on every WM_SIZE).
    // Frames with bars override it.
    virtual void RecalcLayout();
    // Shows the frame (SW_SHOW for -1) and brings it to the front.
    virtual void ActivateFrame(int nCmdShow = -1);
    // After a document is new or opened: the first view becomes active when
    // none is, the views of the document in this frame get OnInitialUpdate,
    // and with makeVisible the frame is shown (ActivateFrame) and its active
    // view takes the focus.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    // The state of command ui.m_nID: the active view answers first, then
    // this frame (OnUpdateCommandUI), then the application. Menus and tool bars ask it.
    void UpdateCommandUI(CCmdUI& ui);
    // The frame's own answers: the check mark of ID_VIEW_STATUS_BAR.
    BOOL OnUpdateCommandUI(CCmdUI* ui) override;

    // The menu bar; the caller keeps the menu alive while it is set. Null removes it.
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const { return m_menu; }
    // Shows the menu bar's items as they are now.
    void DrawMenuBar();

    // Bars. The bar edges the frame takes bars at (CBRS_ALIGN_*).
    void EnableDocking(DWORD style);
    DWORD GetDockingSides() const { return m_dockingSides; }
    // At AFX_IDW_DOCKBAR_TOP and the others, or (0) the first side both allow;
    // at the rectangle in screen coordinates when one is given.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
    // The side of a docked bar (AFX_IDW_DOCKBAR_*), 0 when not docked.
    UINT GetDockSide(const CControlBar* bar) const;
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    CControlBar* GetControlBar(UINT id) const;
    // The bars' visibility and places (side, row and order), one profile entry a bar.
    using ProfileWriter = std::function<void(const std::string& entry, const std::string& value)>;
    using ProfileReader = std::function<std::string(const std::string& entry)>;
    void SaveBarState(const ProfileWriter& write) const;
    void LoadBarState(const ProfileReader& read);
    // The idle pass: every bar asks for its items' states.
    void OnIdleUpdateCmdUI();
    // The first pane of the status bar (the message line), when the frame has one.
    void SetMessageText(const std::string& text);
    std::string GetMessageText() const;
    // Bars register themselves when they are created on the frame.
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // ID_VIEW_STATUS_BAR shows and hides the status bar.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // WM_INITMENUPOPUP: the states of the popup's items from the command
    // route; the application's recent-file list fills its placeholder.
    virtual void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    // WM_MENUSELECT: the message line shows the help of the item under the pointer, and nothing once the menu closes.
    virtual void OnMenuSelect(UINT id, UINT flags);
    // The help of a command: its menu item's words (without the access key, shortcut and ellipsis).
    virtual std::string GetMessageString(UINT id) const;
    // WM_CREATE; the default makes the view of the creation context. -1 fails the creation.
    virtual int OnCreate(CREATESTRUCT* cs);
    virtual BOOL OnCreateClient(CREATESTRUCT* cs, CCreateContext* context);
    // Makes the context's view a child of this frame, showing the context's document.
    CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    virtual void OnClose();
    // WM_DROPFILES (DragAcceptFiles): the default opens every file as the
    // application's document, in order.
    virtual void OnDropFiles(HDROP drop);
    void PostNcDestroy() override;

private:
    LRESULT RouteCommand(WPARAM wParam, LPARAM lParam);

    std::string m_className;
    HWND m_activeView = nullptr;
    CCreateContext* m_creating = nullptr;
    CMenu* m_menu = nullptr;
    std::unique_ptr<FrameMenuBar> m_menuBar;
    DWORD m_dockingSides = 0;
    std::unique_ptr<CDockLayout> m_dock;
    std::vector<CControlBar*> m_bars;
};

} // namespace win
