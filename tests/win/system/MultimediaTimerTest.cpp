/*
 * Checks timers whose callbacks run while the test thread waits: single and repeating ones, a
 * chain that re-arms itself, and a chain of absolute deadlines. Each callback gets its state as an
 * integer made from a pointer, so the state has to live until the last call. The chains share
 * their lists with the test under a mutex and announce the end through a condition variable;
 * Counter uses an atomic instead. Time checks are mostly lower bounds or generous upper ones, so
 * that a busy machine doesn't fail them.
 */
#include "win/system/MultimediaTimer.h"
#include "win/kernel/TickCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The acquisition tick's chain: the first one-shot after one interval, every
// later one re-armed after 1 ms; a tick acts once its interval boundary passed.
struct ScanChain {
    INT64 start = 0;
    INT64 interval = 0;
    int wanted = 0;
    std::vector<INT64> lateness;
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;

    static void Tick(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t)
    {
        auto* chain = reinterpret_cast<ScanChain*>(user);
        const INT64 now = win::MonotonicNanoseconds();
        std::lock_guard<std::mutex> guard(chain->lock);
        // The next boundary follows from the ticks already recorded: with 3 of them and a 10 ms
        // interval it lies 40 ms after start. Delays don't add up, because each boundary is
        // counted from start and not from the last tick.
        const INT64 boundary = chain->start + chain->interval * static_cast<INT64>(chain->lateness.size() + 1);
        // A call before the boundary records nothing and only arms the next 1 ms shot.
        if (now >= boundary)
            chain->lateness.push_back(now - boundary);
        if (static_cast<int>(chain->lateness.size()) >= chain->wanted) {
            chain->finished = true;
            chain->done.notify_all();
            // Returning without arming again is what ends the chain.
            return;
        }
        win::timeSetEvent(1, 1, Tick, user, TIME_ONESHOT);
    }
};

struct Counter {
    // Atomic, because the callback raises it while the test thread polls it.
    std::atomic<int> calls = 0;
    static void Count(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t)
    {
        ++reinterpret_cast<Counter*>(user)->calls;
    }
    // Waits for the calls themselves, so a loaded machine only makes it slower.
    bool WaitFor(int wanted) const
    {
        // Gives up after 10 seconds, so that a timer that never fires fails the test and doesn't
        // hang it.
        const UINT64 giveUp = win::GetTickCount64() + 10000;
        while (calls < wanted && win::GetTickCount64() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return calls >= wanted;
    }
};

} // namespace

TEST(MultimediaTimerTest, OneShotChainKeepsATenMillisecondScanClock)
{
    ScanChain chain;
    chain.interval = 10 * 1000000LL;
    chain.wanted = 50;
    chain.start = win::MonotonicNanoseconds();
    ASSERT_NE(0u, win::timeSetEvent(10, 1, ScanChain::Tick, reinterpret_cast<std::uintptr_t>(&chain), TIME_ONESHOT));
    std::unique_lock<std::mutex> lock(chain.lock);
    // The predicate is checked before waiting, so a chain that finished before the lock was taken
    // is not missed.
    ASSERT_TRUE(chain.done.wait_for(lock, std::chrono::seconds(5), [&] { return chain.finished; }));
    const INT64 elapsed = win::MonotonicNanoseconds() - chain.start;
    std::vector<INT64> sorted = chain.lateness;
    std::sort(sorted.begin(), sorted.end());
    // 50 ticks of 10 ms can't be done before 500 ms, as a tick counts only after its boundary.
    EXPECT_GE(elapsed, 500 * 1000000LL);
    EXPECT_LT(elapsed, 1000 * 1000000LL) << "the chain fell behind its clock";
    // The median is used so that a few ticks delayed by the system don't decide the result.
    EXPECT_LT(sorted[sorted.size() / 2], 5 * 1000000LL) << "median lateness";
}

TEST(MultimediaTimerTest, OneShotFiresOncePeriodicRepeatsAndKilledEventsStayQuiet)
{
    Counter once;
    Counter periodic;
    Counter killed;
    const UINT64 start = win::GetTickCount64();
    const UINT onceId = win::timeSetEvent(5, 1, Counter::Count, reinterpret_cast<std::uintptr_t>(&once), TIME_ONESHOT);
    const UINT periodicId
        = win::timeSetEvent(10, 1, Counter::Count, reinterpret_cast<std::uintptr_t>(&periodic), TIME_PERIODIC);
    const UINT killedId
        = win::timeSetEvent(100, 1, Counter::Count, reinterpret_cast<std::uintptr_t>(&killed), TIME_ONESHOT);
    ASSERT_NE(0u, onceId);
    ASSERT_NE(0u, periodicId);
    // Killed well before its 100 ms are up, so its count has to stay 0.
    EXPECT_EQ(TIMERR_NOERROR, win::timeKillEvent(killedId));
    const bool fired = once.WaitFor(1) && periodic.WaitFor(15);
    // Killed before the wait's result is asserted: a failed ASSERT leaves the test, and a live
    // timer would then call into a destroyed counter.
    EXPECT_EQ(TIMERR_NOERROR, win::timeKillEvent(periodicId));
    ASSERT_TRUE(fired);
    const int periodicCalls = periodic.calls;
    const UINT64 elapsed = win::GetTickCount64() - start;
    // Three periods of the killed timer, long enough for a stray call to show.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));

    EXPECT_EQ(1, once.calls.load());
    EXPECT_EQ(0, killed.calls.load());
    // At most one call for each full 10 ms, plus one: after 150 ms that allows 16.
    EXPECT_LE(periodicCalls, static_cast<int>(elapsed / 10) + 1);
    EXPECT_EQ(periodicCalls, periodic.calls.load()) << "no call after the kill returned";
    EXPECT_EQ(TIMERR_NOCANDO, win::timeKillEvent(onceId)) << "a fired one-shot is gone";
    EXPECT_EQ(0u, win::timeSetEvent(10, 1, nullptr, 0, TIME_ONESHOT));
}

TEST(MultimediaTimerTest, CapabilitiesAndPeriods)
{
    win::TIMECAPS caps;
    ASSERT_EQ(TIMERR_NOERROR, win::timeGetDevCaps(&caps, sizeof caps));
    EXPECT_EQ(1u, caps.wPeriodMin);
    EXPECT_EQ(1000000u, caps.wPeriodMax);
    EXPECT_EQ(TIMERR_NOERROR, win::timeBeginPeriod(1));
    EXPECT_EQ(TIMERR_NOERROR, win::timeEndPeriod(1));
    EXPECT_EQ(TIMERR_NOCANDO, win::timeBeginPeriod(0));
    // Four bytes are too few for the two fields of TIMECAPS.
    EXPECT_EQ(TIMERR_NOCANDO, win::timeGetDevCaps(&caps, 4));

    const DWORD tick = win::GetTickCount();
    const UINT64 tick64 = win::GetTickCount64();
    const DWORD mmTime = win::timeGetTime();
    // The unsigned difference stays right even if the 32-bit millisecond count wraps between the
    // two reads.
    EXPECT_LE(static_cast<DWORD>(mmTime - tick), 5u);
    EXPECT_EQ(static_cast<DWORD>(tick64), static_cast<DWORD>(tick64 & 0xFFFFFFFF));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(win::GetTickCount64() - tick64, 20u);
}

namespace {

// A chain armed at absolute boundaries; one callback overruns two of them.
struct DeadlineChain {
    INT64 start = 0;
    INT64 interval = 10 * 1000000LL;
    int wanted = 20;
    std::vector<INT64> fired;
    std::mutex lock;
    std::condition_variable done;

    // Counted from zero: Boundary(0) is one interval after start, Boundary(5) is 60 ms after it.
    INT64 Boundary(std::size_t n) const { return start + interval * static_cast<INT64>(n + 1); }
    static void Tick(UINT, UINT, std::uintptr_t user, std::uintptr_t, std::uintptr_t)
    {
        auto* chain = reinterpret_cast<DeadlineChain*>(user);
        std::lock_guard<std::mutex> guard(chain->lock);
        chain->fired.push_back(win::MonotonicNanoseconds());
        // The fifth call comes at 50 ms or later and sleeps 25 ms, so the boundaries at 60 and 70
        // ms have passed when it arms the next.
        if (chain->fired.size() == 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        if (static_cast<int>(chain->fired.size()) >= chain->wanted) {
            chain->done.notify_all();
            return;
        }
        // Arms for the boundary that matches the next entry. Passed boundaries are not skipped, so
        // entry n always belongs to Boundary(n).
        win::timeSetEventAt(chain->Boundary(chain->fired.size()), Tick, user);
    }
};

} // namespace

TEST(MultimediaTimerTest, AbsoluteDeadlinesNeverFireEarlyAndPassedOnesFireAtOnce)
{
    DeadlineChain chain;
    chain.start = win::MonotonicNanoseconds();
    ASSERT_NE(
        0u, win::timeSetEventAt(chain.Boundary(0), DeadlineChain::Tick, reinterpret_cast<std::uintptr_t>(&chain)));
    std::unique_lock<std::mutex> lock(chain.lock);
    ASSERT_TRUE(chain.done.wait_for(
        lock, std::chrono::seconds(10), [&] { return static_cast<int>(chain.fired.size()) >= chain.wanted; }));
    for (std::size_t n = 0; n < chain.fired.size(); ++n)
        EXPECT_GE(chain.fired[n], chain.Boundary(n)) << n;
    // The overrun passed two boundaries: they fire at once, and the chain is
    // back on its cadence before the boundary after them.
    EXPECT_LT(chain.fired[7], chain.Boundary(8));
    EXPECT_EQ(0u, win::timeSetEventAt(0, nullptr, 0));
}
