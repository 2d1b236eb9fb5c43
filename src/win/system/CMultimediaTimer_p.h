/*
 * Callers and the timer thread share the fields below under m_lock: m_changed wakes the thread
 * when the schedule changes, and m_callbackDone wakes those waiting in KillEvent.
 */
#pragma once
// The thread behind the multimedia timer functions: one schedule of events,
// one thread that sleeps until the earliest absolute deadline.

#include "win/system/MultimediaTimer.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace win {

class CMultimediaTimer {
public:
    static CMultimediaTimer& Instance();

    CMultimediaTimer() = default;
    ~CMultimediaTimer();
    CMultimediaTimer(const CMultimediaTimer&) = delete;
    CMultimediaTimer& operator=(const CMultimediaTimer&) = delete;

    UINT SetEvent(UINT delayMilliseconds, LPTIMECALLBACK callback, std::uintptr_t user, bool periodic);
    UINT SetEventAt(INT64 deadline, LPTIMECALLBACK callback, std::uintptr_t user);
    bool KillEvent(UINT id);

private:
    struct Event {
        // Absolute time in nanoseconds, moved on by Run for a periodic event.
        INT64 deadline = 0;
        // Nanoseconds between calls; 0 for a one-shot event.
        INT64 period = 0;
        LPTIMECALLBACK callback = nullptr;
        std::uintptr_t user = 0;
    };

    void Run();
    void EnsureThread();
    UINT Schedule(const Event& event);

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::condition_variable m_callbackDone;
    std::map<UINT, Event> m_events;
    UINT m_nextId = 1;
    // Id of the event whose callback is running, or 0.
    UINT m_running = 0;
    bool m_stopping = false;
    std::unique_ptr<std::thread> m_thread;
    // Lets KillEvent tell whether it was called from a callback.
    std::thread::id m_threadId;
};

} // namespace win
