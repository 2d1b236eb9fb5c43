#pragma once
// The acquisition clock of tests: time stands until the test moves it.

#include "acquisition/record/CAcquisitionClock.h"

#include <atomic>

namespace zmotest {

// Time stands until the test or a pause moves it.
class SteppedClock : public CAcquisitionClock {
public:
    explicit SteppedClock(INT64 startSeconds)
        : m_nowMs(startSeconds * 1000)
    {
        CAcquisitionClock::Install(this);
    }
    ~SteppedClock() override { CAcquisitionClock::Install(nullptr); }
    INT64 NowMilliseconds() override { return m_nowMs; }
    DWORD TickMilliseconds() override { return static_cast<DWORD>(m_nowMs.load()); }
    void Sleep(DWORD milliseconds) override { m_nowMs += milliseconds; }
    void Set(INT64 seconds) { m_nowMs = seconds * 1000; }

private:
    std::atomic<INT64> m_nowMs;
};

} // namespace zmotest
