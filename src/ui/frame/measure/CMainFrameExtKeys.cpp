// The function keys of the measurement: a key set to "計測開始" starts a
// measurement, Ctrl+F9 switches the full screen, and every other key runs
// its row of the event-command table as the shared frame does.

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CSamplingThread.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/Keyboard.h"

namespace {

constexpr char kStartName[] = "計測開始";
constexpr UINT kFullScreenKey = VK_F1 + 8;

} // namespace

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
    const std::string* name = FunctionKeyName(key);
    if (name == nullptr || *name != kStartName)
        return CMainFrame::DispatchFunctionKey(key);
    if (host->IsLayoutChangeMode())
        return FALSE;
    if (!IsMeasuring())
        SendMessage(WM_COMMAND, kStartCommand, 0);
    else if (IsViewLive())
        m_engine->MarkStarted();
    return TRUE;
}
