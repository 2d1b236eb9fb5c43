// The function keys of the measurement: a key set to "計測開始" starts a
// measurement, and every other key (Ctrl+F9 too) goes to the shared frame.

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CSamplingThread.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "win/kernel/CommandMessages.h"

namespace {

constexpr char kStartName[] = "計測開始";

} // namespace

BOOL CMainFrameExt::DispatchFunctionKey(UINT key)
{
    CMeasurementHost* host = Host();
    if (host == nullptr)
        return FALSE;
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
