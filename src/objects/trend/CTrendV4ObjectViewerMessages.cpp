// The viewer's share of the trend's messages, in the places of the object's
// message order: display points from the view, keys, and the cursor's mouse
// messages.

#include "objects/trend/CTrendV4Object.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/MouseMessages.h"

// An empty result passes the message on to the object's further handling. Any value ends it, even
// 0, so a display point or cursor notice counts as taken although its handler returns 0.
std::optional<int> CTrendV4Object::OnViewerCommand(win::MSG* msg)
{
    if (msg->message == WM_CONTEXTMENU && TakesContextMenu(*msg)) {
        win::CWinApp* app = win::AfxGetApp();
        ShowContextMenu(app != nullptr ? app->m_pMainWnd : nullptr, short(LOWORD(msg->lParam)), short(HIWORD(msg->lParam)));
        return 1;
    }
    if (msg->message == WM_COMMAND && IsActiveObject()) {
        if (const std::optional<int> taken = OnSectionCommand(LOWORD(msg->wParam), msg))
            return taken;
    }
    if (msg->message == kAlignOnPointMessage)
        return OnSyncPoint(msg);
    if (msg->message == kCursorNotifyMessage)
        return OnPageClick(msg);
    return std::nullopt;
}

// Unlike in OnViewerCommand, a handler's 0 means not taken here, and the message goes on.
std::optional<int> CTrendV4Object::OnViewerInput(win::MSG* msg)
{
    if (msg->message == WM_KEYDOWN && OnKeyStep(msg))
        return 1;
    if (msg->message == kPageNoticeMessage && RealDouki) {
        // TellCursorRecord sends this notice itself, so the active object on the current page
        // already stands on the record and skips it; other objects follow. Step notices are
        // followed by every object. The notice is not consumed and goes on to the later handling.
        const bool ownEcho = msg->wParam == kSetPointNotice && IsActiveObject() && IsOnCurrentPage();
        const bool step = msg->wParam == kPointBackNotice || msg->wParam == kPointForwardNotice;
        if ((msg->wParam == kSetPointNotice && !ownEcho) || step)
            SetCursorRecord(static_cast<int>(msg->lParam));
    }
    if (AreCursorsActive()) {
        int taken = 0;
        if (msg->message == WM_LBUTTONDOWN)
            taken = OnCursorButtonDown(msg);
        else if (msg->message == WM_LBUTTONUP)
            taken = OnCursorButtonUp(msg);
        else if (msg->message == WM_MOUSEMOVE)
            taken = OnCursorMouseMove(msg);
        if (taken != 0)
            return taken;
    }
    if (msg->message == WM_COMMAND && LOWORD(msg->wParam) == kSectionCsvCommand && IsActiveObject()
        && IsOnCurrentPage()) {
        ExportSectionCsv();
        return 1;
    }
    return std::nullopt;
}
