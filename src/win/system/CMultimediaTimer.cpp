/*
 * Runs timer callbacks on one thread, created with the first event. SetEvent and SetEventAt turn a
 * request into an absolute deadline, and Schedule files it in m_events and wakes the thread. Run
 * sleeps until the earliest deadline, then calls back with m_lock released. KillEvent removes an
 * event and, from another thread, also waits for its running callback. The free functions at the
 * end are thin wrappers over the single instance.
 */
#include "win/system/CMultimediaTimer_p.h"

#include "win/kernel/TickCount.h"

#include <chrono>
#include <sys/prctl.h>

namespace win {

namespace {

constexpr UINT kPeriodMin = 1;
constexpr UINT kPeriodMax = 1000000;
constexpr INT64 kNanosecondsPerMillisecond = 1000000;

// The number is read as time since steady_clock's epoch, so deadlines must count from that same
// start.
std::chrono::steady_clock::time_point ToTimePoint(INT64 nanoseconds)
{
    return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(nanoseconds));
}

} // namespace

CMultimediaTimer& CMultimediaTimer::Instance()
{
    static CMultimediaTimer timer;
    return timer;
}

CMultimediaTimer::~CMultimediaTimer()
{
    {
        // Set under the lock so that Run cannot miss it between testing m_stopping and going to
        // sleep. The join below then waits for a callback still running.
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread && m_thread->joinable())
        m_thread->join();
}

// The caller holds m_lock. The new thread needs that lock before it can do anything, so no
// callback runs before m_threadId is set.
void CMultimediaTimer::EnsureThread()
{
    if (m_thread)
        return;
    m_thread = std::make_unique<std::thread>([this] { Run(); });
    m_threadId = m_thread->get_id();
}

UINT CMultimediaTimer::SetEvent(UINT delayMilliseconds, LPTIMECALLBACK callback, std::uintptr_t user, bool periodic)
{
    // A period of 0 marks a one-shot event, so a periodic timer without a delay is refused. A
    // one-shot delay of 0 is allowed and is due at once.
    if (!callback || (periodic && delayMilliseconds == 0))
        return 0;
    // Widened before multiplying: 5000 ms is 5,000,000,000 ns, more than 32 bits hold.
    const INT64 delay = static_cast<INT64>(delayMilliseconds) * kNanosecondsPerMillisecond;
    return Schedule(Event { MonotonicNanoseconds() + delay, periodic ? delay : 0, callback, user });
}

UINT CMultimediaTimer::SetEventAt(INT64 deadline, LPTIMECALLBACK callback, std::uintptr_t user)
{
    if (!callback)
        return 0;
    return Schedule(Event { deadline, 0, callback, user });
}

UINT CMultimediaTimer::Schedule(const Event& event)
{
    UINT id = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        EnsureThread();
        // Once the counter wraps, it can meet 0 or an id still in use. 0 must be skipped because
        // it means failure to callers and "no callback" in m_running.
        do {
            id = m_nextId++;
        } while (id == 0 || m_events.count(id) != 0);
        m_events[id] = event;
    }
    // The new event may be due before the one the thread is sleeping for.
    m_changed.notify_all();
    return id;
}

// After a call from another thread, the event's callback is neither running nor going to run: the
// entry is erased first, then the current call is waited for. On the timer thread the wait is left
// out, since a callback killing its own timer would wait for itself. A caller must not hold a lock
// that the callback needs. False also comes back for a one-shot event that has already started.
bool CMultimediaTimer::KillEvent(UINT id)
{
    std::unique_lock<std::mutex> lock(m_lock);
    const bool found = m_events.erase(id) != 0;
    if (std::this_thread::get_id() != m_threadId)
        m_callbackDone.wait(lock, [&] { return m_running != id; });
    lock.unlock();
    m_changed.notify_all();
    return found;
}

void CMultimediaTimer::Run()
{
    // Wake-ups as close to the deadline as the kernel allows.
    prctl(PR_SET_TIMERSLACK, 1000UL, 0, 0, 0);
    std::unique_lock<std::mutex> lock(m_lock);
    while (!m_stopping) {
        if (m_events.empty()) {
            m_changed.wait(lock);
            continue;
        }
        auto earliest = m_events.begin();
        // The map is ordered by id, not by time, hence the search; of equal deadlines the lower id
        // goes first.
        for (auto it = m_events.begin(); it != m_events.end(); ++it) {
            if (it->second.deadline < earliest->second.deadline)
                earliest = it;
        }
        const INT64 now = MonotonicNanoseconds();
        if (earliest->second.deadline > now) {
            // The wait can end by time, by a change or for no reason, so the loop starts over and
            // chooses afresh.
            m_changed.wait_until(lock, ToTimePoint(earliest->second.deadline));
            continue;
        }
        const UINT id = earliest->first;
        // A copy, because the callback may kill its own event and so erase the entry.
        const Event event = earliest->second;
        if (event.period > 0) {
            INT64 next = event.deadline + event.period;
            // Missed periods are skipped, not made up, and the rhythm is kept: with deadline 100,
            // period 10 and now 125, next goes 110, 120, 130, and one callback runs.
            while (next <= now)
                next += event.period;
            earliest->second.deadline = next;
        } else {
            m_events.erase(earliest);
        }
        // Set before the lock is released so that KillEvent sees the call coming. The callback
        // runs unlocked and may itself set or kill timers.
        m_running = id;
        lock.unlock();
        event.callback(id, 0, event.user, 0, 0);
        lock.lock();
        m_running = 0;
        m_callbackDone.notify_all();
    }
}

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size)
{
    if (!caps || size < sizeof(TIMECAPS))
        return TIMERR_NOCANDO;
    caps->wPeriodMin = kPeriodMin;
    caps->wPeriodMax = kPeriodMax;
    return TIMERR_NOERROR;
}

// Only checks the range; no resolution is stored, so timeEndPeriod has nothing to undo.
MMRESULT timeBeginPeriod(UINT period)
{
    return period >= kPeriodMin && period <= kPeriodMax ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

MMRESULT timeEndPeriod(UINT period)
{
    return timeBeginPeriod(period);
}

// The resolution argument is ignored. The result is the timer's id, or 0 on failure.
MMRESULT timeSetEvent(UINT delayMilliseconds, UINT, LPTIMECALLBACK callback, std::uintptr_t user, UINT flags)
{
    return CMultimediaTimer::Instance().SetEvent(delayMilliseconds, callback, user, (flags & TIME_PERIODIC) != 0);
}

MMRESULT timeSetEventAt(INT64 deadlineNanoseconds, LPTIMECALLBACK callback, std::uintptr_t user)
{
    return CMultimediaTimer::Instance().SetEventAt(deadlineNanoseconds, callback, user);
}

MMRESULT timeKillEvent(UINT timerId)
{
    return CMultimediaTimer::Instance().KillEvent(timerId) ? TIMERR_NOERROR : TIMERR_NOCANDO;
}

} // namespace win
