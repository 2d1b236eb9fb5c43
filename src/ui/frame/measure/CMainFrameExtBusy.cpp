// A start or a stop in progress: the engine's preparation and stop run on a
// worker while the user-interface thread answers its messages, and what
// must not run inside those waits is refused or put off until they end.

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CSamplingThread.h"
#include "core/OperationLog.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/SessionMessages.h"

void CMainFrameExt::WhileBusy(const std::function<void()>& steps)
{
    if (m_busyDepth++ == 0) {
        m_endAsked = false;
        m_closeDeferred = false;
    }
    try {
        steps();
    } catch (...) {
        --m_busyDepth;
        throw;
    }
    if (--m_busyDepth > 0 || !m_closeDeferred)
        return;
    m_closeDeferred = false;
    PostMessage(WM_CLOSE);
}

LRESULT CMainFrameExt::AnswerWhileBusy(UINT message, WPARAM wParam, LPARAM, BOOL& handled)
{
    handled = TRUE;
    switch (message) {
    case WM_COMMAND:
        return 0;
    case WM_CLOSE:
        AskEndWhileBusy(true);
        return 0;
    case WM_QUERYENDSESSION:
        // The log-off is asked again once the loop is back at its top.
        AskEndWhileBusy(false);
        return FALSE;
    case WM_ENDSESSION:
        if (wParam != 0)
            AskEndWhileBusy(false);
        return 0;
    case kStartFromParametersMessage:
        return -2;
    case kRemoteStopMessage:
    case kSendConditionMessage:
        return -1;
    case kRemoteSaveIntervalMessage:
    case kSetChannelUnitMessage:
        return 0;
    default:
        handled = FALSE;
        return 0;
    }
}

void CMainFrameExt::AskEndWhileBusy(bool close)
{
    m_endAsked = true;
    if (close)
        m_closeDeferred = true;
    if (!m_preparing)
        return;
    m_engine->CancelPreparation();
    if (m_cancelTimer == 0)
        m_cancelTimer = SetTimer(kCancelTimer, kCancelPeriod);
}

// A cancel may come before the preparation began, or before the instrument
// in progress had its line to wake: it is asked again until the worker ends.
void CMainFrameExt::RepeatCancel()
{
    if (m_preparing)
        m_engine->CancelPreparation();
}

// Once a close or the log-off was asked nobody is there to answer a box.
void CMainFrameExt::ShowEngineMessage(const std::string& text)
{
    if (m_endAsked)
        WriteLog("%s\n", text.c_str());
    else
        m_notify.Show(text);
}

int CMainFrameExt::PrepareEngine(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals)
{
    int result = -1;
    m_preparing = true;
    win::RunAnsweringMessages(
        [&] { result = m_engine->PrepareAcquisition(deviceCount, startTime, interval, decimals); });
    m_preparing = false;
    if (m_cancelTimer != 0) {
        KillTimer(kCancelTimer);
        m_cancelTimer = 0;
    }
    return result;
}

void CMainFrameExt::StopEngine()
{
    // At a log-off queued outputs get a second: a unit that no longer
    // answers must not hold the program's end.
    constexpr DWORD kSessionEndDrainMs = 1000;
    if (IsSessionEnding())
        m_engine->LimitOutputDrain(kSessionEndDrainMs);
    WhileBusy([this] { win::RunAnsweringMessages([this] { m_engine->Stop(); }); });
}
