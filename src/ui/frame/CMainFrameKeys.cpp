// The function keys: each of F1 to F12 runs the row of the event-command
// table that the key's setting names, and Ctrl+F9 switches the full screen.

#include "app/CEnvironmentSettings.h"
#include "app/EventCommandTable.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CMainFrame.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

// Keys of a dialog over the frame stay the dialog's.
BOOL CMainFrame::PreTranslateMessage(win::MSG* msg)
{
    const win::CWnd* target = win::CWnd::FromHandle(msg->hwnd);
    const bool ours = target == nullptr || target->GetTopLevelParent() == this;
    if (ours && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
        && DispatchFunctionKey(static_cast<UINT>(msg->wParam)))
        return TRUE;
    return win::CFrameWnd::PreTranslateMessage(msg);
}

const std::string* CMainFrame::FunctionKeyName(UINT key) const
{
    if (key < VK_F1 || key > VK_F12 || win::IsKeyDown(VK_SHIFT) || win::IsKeyDown(VK_CONTROL)
        || win::IsKeyDown(VK_MENU))
        return nullptr;
    CFrameHost* app = GetFrameHost();
    return app != nullptr ? &app->Settings().FunctionKeyEvents[key - VK_F1] : nullptr;
}

namespace {

constexpr UINT kFullScreenKey = VK_F1 + 8;

} // namespace

BOOL CMainFrame::DispatchFunctionKey(UINT key)
{
    if (key == kFullScreenKey && win::IsKeyDown(VK_CONTROL)) {
        ToggleFullScreen();
        return TRUE;
    }
    const std::string* name = FunctionKeyName(key);
    const CDisplayObjectHost* objects = GetDisplayObjectHost();
    if (name == nullptr || objects == nullptr)
        return FALSE;
    const EventCommandInfo* row = FindEventCommand(objects->EventCommandsA(), *name);
    if (row == nullptr)
        return FALSE;
    SendMessage(row->Message, static_cast<WPARAM>(row->Command), 0);
    return TRUE;
}
