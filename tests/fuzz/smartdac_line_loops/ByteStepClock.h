#pragma once
// Acquisition time that moves only when the scripted unit sends: each byte
// costs a fixed step, so a unit that dribbles is played without real waits.

#include "acquisition/record/CAcquisitionClock.h"

namespace zmofuzz {

class ByteStepClock : public CAcquisitionClock {
public:
    // The script's first byte counts steps of this size.
    static constexpr DWORD kStepUnitMs = 32;

    explicit ByteStepClock(DWORD stepMs)
        : m_stepMs(stepMs)
    {
        CAcquisitionClock::Install(this);
    }
    ~ByteStepClock() override { CAcquisitionClock::Install(nullptr); }

    INT64 NowMilliseconds() override { return m_elapsedMs; }
    DWORD TickMilliseconds() override { return m_elapsedMs; }
    void Sleep(DWORD milliseconds) override { m_elapsedMs += milliseconds; }
    void BytesSent(int count) { m_elapsedMs += static_cast<DWORD>(count) * m_stepMs; }

private:
    const DWORD m_stepMs;
    DWORD m_elapsedMs = 0;
};

} // namespace zmofuzz
