#pragma once
// Acquisition time that moves only by the pauses the code under test takes:
// every Sleep advances it at once, so waits of seconds cost no real time.

#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"

#include <atomic>

namespace zmotest {

class AdvancingClock : public CAcquisitionClock {
public:
    explicit AdvancingClock(INT64 startMs = MakeTime64(2026, 4, 1, 9, 0, 0) * 1000)
        : m_startMs(startMs)
    {
        CAcquisitionClock::Install(this);
    }
    ~AdvancingClock() override { CAcquisitionClock::Install(nullptr); }

    INT64 NowMilliseconds() override { return m_startMs + m_elapsedMs; }
    DWORD TickMilliseconds() override { return static_cast<DWORD>(m_elapsedMs.load()); }
    void Sleep(DWORD milliseconds) override { m_elapsedMs += milliseconds; }
    void Step(INT64 milliseconds) { m_elapsedMs += milliseconds; }
    INT64 Elapsed() const { return m_elapsedMs; }

private:
    const INT64 m_startMs;
    std::atomic<INT64> m_elapsedMs { 0 };
};

} // namespace zmotest
