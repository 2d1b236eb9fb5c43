#include "core/CWait.h"

#include "win/kernel/CWinApp.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/TickCount.h"

#include <algorithm>

CWait::CWait(DWORD milliseconds, BOOL pumpMessages)
    : m_duration(milliseconds)
    , m_pump(pumpMessages)
{
}

void CWait::Restart()
{
    m_start = Now();
    m_started = true;
    m_idleCount = 0;
}

BOOL CWait::KeepWaiting()
{
    // The start is taken at the first step, so a derived counter is already in place.
    if (!m_started)
        Restart();
    if (m_pump) {
        if (win::IsQuitRequested())
            return FALSE;
        if (win::ProcessPendingMessages()) {
            if (win::IsQuitRequested())
                return FALSE;
            m_idleCount = 0;
        } else if (win::CWinApp* app = win::AfxGetApp(); app == nullptr || !app->OnIdle(m_idleCount++)) {
            WaitForNextMessage();
        }
    }
    return DWORD(Now() - m_start) < m_duration ? TRUE : FALSE;
}

// Nothing to do: the step rests until a message comes or a slice of the
// time has passed, instead of spinning.
void CWait::WaitForNextMessage()
{
    const DWORD passed = DWORD(Now() - m_start);
    if (passed < m_duration)
        win::WaitForMessages(std::min<DWORD>(m_duration - passed, kRestSliceMs));
}

DWORD CWait::Now() const
{
    return win::GetTickCount();
}
