#include "acquisition/engine/CTickTimer.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "win/kernel/TickCount.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

constexpr INT64 kNanosecondsPerMillisecond = 1000000;

CTickTimer multimediaTimer;

INT64 WallNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
std::atomic<CTickTimer*> installedTimer { nullptr };

} // namespace

// The clock gives wall time; the offset to the monotonic clock is taken anew
// for every event, so a set clock moves the next deadline with it. The wall
// clock's nanoseconds are used when the acquisition clock is the wall clock:
// its whole milliseconds alone would make every tick half a millisecond late.
UINT CTickTimer::ArmAt(INT64 clockMilliseconds, win::LPTIMECALLBACK callback, std::uintptr_t user)
{
    const INT64 clockNow = CAcquisitionClock::Current().NowMilliseconds();
    const INT64 wallNs = WallNanoseconds();
    const bool wall = std::llabs(wallNs / kNanosecondsPerMillisecond - clockNow) <= 1;
    const INT64 delay = wall ? clockMilliseconds * kNanosecondsPerMillisecond - wallNs
                             : (clockMilliseconds - clockNow) * kNanosecondsPerMillisecond;
    return win::timeSetEventAt(win::MonotonicNanoseconds() + std::max<INT64>(delay, 0), callback, user);
}

bool CTickTimer::Cancel(UINT id)
{
    return win::timeKillEvent(id) == TIMERR_NOERROR;
}

CTickTimer& CTickTimer::Current()
{
    CTickTimer* timer = installedTimer.load();
    return timer ? *timer : multimediaTimer;
}

void CTickTimer::Install(CTickTimer* timer)
{
    installedTimer = timer;
}
