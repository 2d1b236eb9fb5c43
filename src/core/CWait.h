#pragma once
// Waiting for a time while the user interface stays alive.

#include "win/kernel/WinTypes.h"

class CWait {
public:
    CWait(DWORD milliseconds, BOOL pumpMessages);
    virtual ~CWait() = default;

    void Restart();
    // One step: handles a waiting message or runs the idle processing; TRUE
    // while the time has not passed (FALSE at once when the program is to end).
    BOOL KeepWaiting();

protected:
    // The millisecond counter (it wraps after 49.7 days).
    virtual DWORD Now() const;

private:
    static constexpr DWORD kRestSliceMs = 10;

    void WaitForNextMessage();

    DWORD m_duration;
    DWORD m_start = 0;
    BOOL m_pump;
    LONG m_idleCount = 0;
    bool m_started = false;
};
