#pragma once
// The window base class: every window, dialog and control of the program is a
// CWnd with an id, a parent, a rectangle, visible and enabled states, a text
// and one message procedure. Messages are numbered as the platform numbers
// them; WindowProc is the single place where a window reacts to them.

#include "win/ipc/RemoteWindow.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/WinHandles.h"

#include <memory>
#include <string>

namespace win {

class CCmdUI;
class CFont;
class CRgn;
class Image;
struct WindowAccess;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // A window of the program's own drawing: a child of parent at rect (in the
    // parent's client coordinates) when style has WS_CHILD, else a top-level
    // window owned by parent. Sends WM_CREATE; WS_VISIBLE shows it.
    virtual BOOL Create(const std::string& text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0);
    // Sends WM_DESTROY to the window and to its children, then destroys them.
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const;
    // The living window of a handle, or nullptr.
    static CWnd* FromHandle(HWND hwnd);
    // Makes this object the window of a dialog's control, as created from the
    // dialog's template; the control's former object lets go of it.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Makes this object the window of the handle (a window this object did
    // not create, such as a combo box's edit) until UnsubclassWindow gives it
    // back to the object it was taken from. FALSE when this object already has
    // a window or the handle names none.
    BOOL SubclassWindow(HWND hwnd);
    // The handle given back, or null when this object took none.
    HWND UnsubclassWindow();

    UINT GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetDlgItem(int id) const;
    DWORD GetStyle() const;
    // Removes and adds style bits; the window hears WM_STYLECHANGED (GWL_STYLE) when they changed.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);

    // Screen coordinates.
    void GetWindowRect(RECT* rect) const;
    // Origin 0,0; the size of the area the window draws on.
    void GetClientRect(RECT* rect) const;
    // In the parent's client coordinates for a child, in screen coordinates for a top-level window.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    void ClientToScreen(POINT* point) const;
    void ScreenToClient(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    void ScreenToClient(RECT* rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    // Position and size as MoveWindow takes them, the size of a top-level
    // window with its frame; SWP_NOMOVE, SWP_NOSIZE, SWP_NOREDRAW,
    // SWP_SHOWWINDOW and SWP_HIDEWINDOW as the platform reads them. Unless
    // SWP_NOZORDER, a child goes to the top of its siblings (insertAfter
    // null) or directly behind the sibling insertAfter, next to it in the
    // tab order too. A resizable top-level window stays at
    // least at the minimum tracking size its WM_GETMINMAXINFO gives. The
    // window is then sent WM_WINDOWPOSCHANGED. After &wndTop a top-level
    // window is raised above the others.
    static const CWnd wndTop;
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    // The window paints and takes the mouse only inside the region (window
    // coordinates); it keeps a copy of its own, so the caller's region stays
    // the caller's. Null gives the whole window back. FALSE without a window.
    int SetWindowRgn(const CRgn* region, BOOL redraw);
    // A copy of the window's region into the region; ERROR when it has none.
    int GetWindowRgn(CRgn* region) const;

    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL SetForegroundWindow();
    // Files dropped on the window (or on a child that does not take them)
    // arrive as WM_DROPFILES with a drop handle (DropFiles.h).
    void DragAcceptFiles(BOOL accept = TRUE);

    // A top-level window's show state and restored rectangle; setting it
    // also shows the window in that state.
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);

    // Makes a top-level window reachable by other processes of this user
    // under the class name and its window text (kept in step with
    // SetWindowText); their messages run on the user-interface thread, in
    // WindowProc. Destroying the window withdraws it. FALSE when the window
    // is a child or the per-user folder cannot be used.
    BOOL PublishWindow(const std::string& className);
    // The handle other processes know the window by (null when not published).
    RemoteWindow GetRemoteWindow() const;

    // Window texts are cp932, as all text inside the program.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void GetWindowText(std::string& text) const;
    int GetWindowTextLength() const;

    // Painting: the window draws into its paint image on WM_PAINT (through a
    // paint context), and the image is what the screen shows.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    // The area needs no repaint after all: unless invalidated again, the next
    // WM_PAINT leaves it out of its update rectangle (null: the whole window).
    void ValidateRect(const RECT* rect);
    void UpdateWindow();
    // The region WM_PAINT is to draw now, in client coordinates; outside a paint the
    // bounds of what waits to be repainted (empty when nothing does).
    RECT GetUpdateRect() const;
    Image& GetPaintImage();
    // The colour the default WM_ERASEBKGND fills with.
    void SetBackgroundColor(COLORREF color);

    // Sends WM_SETFONT: the window draws its text in the font, which must
    // outlive its use there.
    void SetFont(CFont* font, BOOL redraw = TRUE);
    // The font set last; without one a child's parent's (a dialog's is its template's font).
    CFont* GetFont() const;

    // The size of a text in the window's font; with a width, broken at words within it.
    SIZE MeasureText(const std::string& text, int wrapWidth = 0) const;

    // Timers run on the window's thread and arrive as WM_TIMER with the id.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    BOOL KillTimer(UINT_PTR id);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();

    // Scroll bars of windows created with WS_HSCROLL / WS_VSCROLL.
    BOOL SetScrollInfo(int bar, const SCROLLINFO& info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minPos, int* maxPos) const;
    void ShowScrollBar(int bar, BOOL show = TRUE);

    // Called for queued and input messages aimed at this window or a child of
    // it before they are dispatched; TRUE means handled, not dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);

    // Answers a command's enabled and checked state; FALSE leaves it to the
    // next window on the route.
    virtual BOOL OnUpdateCommandUI(CCmdUI* ui);

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND and WM_NOTIFY of the default procedure; TRUE when handled.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Called when this object has just taken a dialog's control over.
    virtual void PreSubclassWindow();
    // Called after the window is gone (a modeless window may delete itself here).
    virtual void PostNcDestroy();

private:
    friend struct WindowAccess;
    friend class WindowWidget;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Releases the mouse capture of whichever window holds it.
BOOL ReleaseCapture();

// The next child of parent after childAfter (null: the first), in the order
// of the siblings, whose class name ("Edit", "ComboBox", "Button" ...) and
// window text match without regard to case; a null name matches any. Only
// windows with a parent are searched: null when parent is null or none matches.
HWND FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName);

} // namespace win
