#pragma once
// The clock of tests that drive the acquisition engine's threads: time moves
// only when the test steps it, and the test can wait until the threads that
// follow the clock have done what a step woke them for.

#include "acquisition/engine/CTickTimer.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"
#include "win/kernel/TickCount.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace zmotest {

// A clock that moves only when a test steps it. A sleeper wakes once the clock
// has passed its time, and a step runs the engine's tick events that it
// passed on the stepping thread, in time order. Released, the clock runs at a
// hundred times real time, so that a stop's waits end.
class SteppedEngineClock : public CAcquisitionClock, private CTickTimer {
public:
    SteppedEngineClock(int year, int month, int day, int hour, int minute, int second)
        : m_startMs(MakeTime64(year, month, day, hour, minute, second) * 1000)
        , m_nowMs(m_startMs)
    {
        CAcquisitionClock::Install(this);
        CTickTimer::Install(this);
    }
    ~SteppedEngineClock() override
    {
        Release();
        CTickTimer::Install(nullptr);
        CAcquisitionClock::Install(nullptr);
    }

    INT64 NowMilliseconds() override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return Now();
    }
    DWORD TickMilliseconds() override { return static_cast<DWORD>(NowMilliseconds() - m_startMs); }
    void Sleep(DWORD milliseconds) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (m_released) {
            lock.unlock();
            std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 10LL));
            return;
        }
        const INT64 until = m_nowMs + milliseconds;
        const auto self = std::this_thread::get_id();
        m_sleeping[self] = until;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_released || m_nowMs >= until; });
        m_sleeping.erase(self);
    }

    void Step(INT64 milliseconds)
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_nowMs += milliseconds;
        }
        m_changed.notify_all();
        FireDueEvents();
    }
    void Release()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_released)
            m_releasedNs = win::MonotonicNanoseconds();
        m_released = true;
        m_changed.notify_all();
    }
    // Waits at most timeoutMs of real time until a thread sleeps for a time
    // still to come, that is, until it has done what the last step woke it for.
    bool WaitUntilAsleep(std::thread::id thread, int timeoutMs = 10000)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            const auto sleeping = m_sleeping.find(thread);
            return sleeping != m_sleeping.end() && sleeping->second > m_nowMs;
        });
    }
    // Waits at most timeoutMs of real time until that many threads sleep for
    // a time still to come.
    bool WaitUntilAsleep(int count, int timeoutMs = 10000)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            int asleep = 0;
            for (const auto& sleeping : m_sleeping)
                asleep += sleeping.second > m_nowMs ? 1 : 0;
            return asleep >= count;
        });
    }
    // Tick events armed so far, and the time of the last one.
    int ArmedCount()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_armed;
    }
    INT64 LastArmedAt()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_lastArmedAt;
    }

private:
    struct Event {
        INT64 at;
        win::LPTIMECALLBACK callback;
        std::uintptr_t user;
    };

    INT64 Now() const { return m_released ? m_nowMs + (win::MonotonicNanoseconds() - m_releasedNs) / 10000 : m_nowMs; }
    UINT ArmAt(INT64 clockMilliseconds, win::LPTIMECALLBACK callback, std::uintptr_t user) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        ++m_armed;
        m_lastArmedAt = clockMilliseconds;
        m_events[++m_nextId] = Event { clockMilliseconds, callback, user };
        return m_nextId;
    }
    bool Cancel(UINT id) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_events.erase(id) != 0;
    }
    void FireDueEvents()
    {
        for (;;) {
            UINT id = 0;
            Event event {};
            {
                std::lock_guard<std::mutex> guard(m_lock);
                auto due = m_events.end();
                for (auto it = m_events.begin(); it != m_events.end(); ++it)
                    if (it->second.at <= m_nowMs && (due == m_events.end() || it->second.at < due->second.at))
                        due = it;
                if (due == m_events.end())
                    return;
                id = due->first;
                event = due->second;
                m_events.erase(due);
            }
            event.callback(id, 0, event.user, 0, 0);
        }
    }

    const INT64 m_startMs;
    std::mutex m_lock;
    std::condition_variable m_changed;
    INT64 m_nowMs;
    bool m_released = false;
    INT64 m_releasedNs = 0;
    std::map<std::thread::id, INT64> m_sleeping;
    std::map<UINT, Event> m_events;
    UINT m_nextId = 0;
    int m_armed = 0;
    INT64 m_lastArmedAt = 0;
};

// Steps the clock by stepMs until done answers true, each step once count
// threads sleep for a time still to come, that is, once every thread that
// follows the clock has done what the last step woke it for; false when done
// stays false for maxSteps or a thread does not fall asleep.
template <class Done>
bool StepUntil(SteppedEngineClock& clock, int count, INT64 stepMs, Done done, int maxSteps = 10000)
{
    for (int step = 0; step < maxSteps; ++step) {
        if (!clock.WaitUntilAsleep(count))
            return false;
        if (done())
            return true;
        clock.Step(stepMs);
    }
    return false;
}

} // namespace zmotest
