#pragma once
// The layer's own access to a window's procedure and state (not for callers
// outside the layer).

#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/MessageActivity_p.h"

class QWidget;

namespace win {

class CFont;

struct WindowAccess {
    static LRESULT CallWindowProc(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        const MessageActivity activity(message);
        return wnd.WindowProc(message, wParam, lParam);
    }
    // The font the window reports, without sending WM_SETFONT (a dialog's template font).
    static void RecordFont(CWnd& wnd, CFont* font);
    // Gives the window a widget made by the layer (controls, dialogs).
    static void Attach(CWnd& wnd, QWidget* widget, CWnd* parent, UINT id, DWORD style);
    // The window's widget (null while the window has none).
    static QWidget* Widget(const CWnd& wnd);
    // The window that owns a widget (the widget itself or its nearest ancestor).
    static CWnd* FromWidget(const QWidget* widget);
    // The top-level widget of a window, for the owner of a dialog; null without a window.
    static QWidget* OwnerWidget(const CWnd* wnd);
    // The window of the mouse's last message (for cursors).
    static CWnd* MouseWindow();
    // Shows what a drawing context drew into the paint image outside WM_PAINT; areas
    // still invalid are painted as usual.
    static void ShowClientDrawing(CWnd& wnd);
    // The widget that holds a window's children (its client area).
    static QWidget* Client(const CWnd& wnd);
    // A widget for a window of the program's own drawing, of a dialog too.
    static QWidget* NewWindowWidget(QWidget* parent);
    // Attaches a control's widget to the new control window: its class name
    // (the platform's name of the control kind), parent, id, rectangle, text,
    // visible and enabled states from the style.
    static BOOL AttachControl(CWnd& control, QWidget* widget, const char* className, const std::string& text,
        DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // A child window of a control over a widget of the control's own (a combo
    // box's edit): the control's widget deletes it, never the part's object.
    static void AttachPart(CWnd& part, QWidget* widget, const char* className, CWnd& control, UINT id);
    // The class name a control was attached with ("" for other windows).
    static std::string ClassName(const CWnd& wnd);
};

// Creates the user-interface thread's message dispatcher (first window).
void EnsureMessageQueue();
// Takes the quit request off the queue (the loop that ends because of it).
void ConsumeQuitRequest();

// Sends WM_COMMAND with the control's id and a notification code to the
// control's parent; nothing when the control or its parent is gone.
void NotifyParent(HWND control, UINT code);
// Sends WM_NOTIFY to the control's parent with a block that starts with NMHDR.
LRESULT NotifyParent(HWND control, NMHDR& header);

} // namespace win
