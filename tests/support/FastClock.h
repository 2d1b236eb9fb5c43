#pragma once
// Acquisition time that runs faster than real time, for tests whose
// instruments and engine threads run on their own.

#include "acquisition/engine/CTickTimer.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"
#include "win/kernel/TickCount.h"

#include <atomic>
#include <thread>

namespace zmotest {

// The engine's tick timer follows it too.
class FastClock : public CAcquisitionClock, private CTickTimer {
public:
    // Local calendar time where the clock starts, and how much faster than
    // real time it runs.
    FastClock(int year, int month, int day, int hour, int minute, int second, int speed = 100)
        : m_speed(speed)
        , m_startNs(win::MonotonicNanoseconds())
        , m_baseMs(MakeTime64(year, month, day, hour, minute, second) * 1000)
    {
        CAcquisitionClock::Install(this);
        CTickTimer::Install(this);
    }
    ~FastClock() override
    {
        CTickTimer::Install(nullptr);
        CAcquisitionClock::Install(nullptr);
    }

    UINT ArmAt(INT64 clockMilliseconds, win::LPTIMECALLBACK callback, std::uintptr_t user) override
    {
        const INT64 deadline = m_startNs + (clockMilliseconds - m_baseMs - m_offsetMs) * 1000000 / m_speed;
        return win::timeSetEventAt(deadline, callback, user);
    }

    INT64 NowMilliseconds() override { return m_baseMs + Elapsed() + m_offsetMs; }
    DWORD TickMilliseconds() override { return static_cast<DWORD>(Elapsed()); }
    void Sleep(DWORD milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 1000LL / m_speed));
    }
    void Step(INT64 milliseconds) { m_offsetMs += milliseconds; }

private:
    INT64 Elapsed() const { return (win::MonotonicNanoseconds() - m_startNs) * m_speed / 1000000; }

    const int m_speed;
    const INT64 m_startNs;
    const INT64 m_baseMs;
    std::atomic<INT64> m_offsetMs { 0 };
};

} // namespace zmotest
