// The function keys: each of F1 to F12 runs the command assigned to it by
// name, the start of a measurement or a row of the event-command table;
// Ctrl+F9 switches the full screen.

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CSamplingThread.h"
#include "app/CEnvironmentSettings.h"
#include "app/EventCommandInfo.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

namespace {

constexpr char kStartName[] = "計測開始";
constexpr UINT kFullScreenKey = VK_F1 + 8;

} // namespace

// Keys of a dialog over the frame stay the dialog's: F5 in the start dialog
// must not start a second time.
BOOL CMainFrameExt::PreTranslateMessage(win::MSG* msg)
{
    const win::CWnd* target = win::CWnd::FromHandle(msg->hwnd);
    const bool ours = target == nullptr || target->GetTopLevelParent() == this;
    if (ours && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN)
        && DispatchFunctionKey(static_cast<UINT>(msg->wParam)))
        return TRUE;
    return CMainFrame::PreTranslateMessage(msg);
}

BOOL CMainFrameExt::DispatchFunctionKey(UINT key)
{
    CMeasurementHost* host = Host();
    if (host == nullptr)
        return FALSE;
    if (win::IsKeyDown(VK_CONTROL)) {
        if (key != kFullScreenKey)
            return FALSE;
        ToggleFullScreen();
        return TRUE;
    }
    if (win::IsKeyDown(VK_SHIFT) || win::IsKeyDown(VK_MENU) || key < VK_F1 || key > VK_F12)
        return FALSE;
    const std::string& name = host->Settings().FunctionKeyEvents[key - VK_F1];
    if (name == kStartName) {
        if (host->IsLayoutChangeMode())
            return FALSE;
        if (!IsMeasuring())
            SendMessage(WM_COMMAND, kStartCommand, 0);
        else if (IsViewLive())
            m_engine->MarkStarted();
        return TRUE;
    }
    const CDisplayObjectHost* objects = GetDisplayObjectHost();
    if (objects == nullptr)
        return FALSE;
    for (const EventCommandInfo& entry : objects->EventCommandsA())
        if (entry.Name == name) {
            SendMessage(entry.Message, static_cast<WPARAM>(entry.Command), 0);
            return TRUE;
        }
    return FALSE;
}
