#include "acquisition/engine/CTickTimer.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "win/kernel/TickCount.h"

#include <atomic>

namespace {

constexpr INT64 kNanosecondsPerMillisecond = 1000000;

CTickTimer multimediaTimer;
std::atomic<CTickTimer*> installedTimer { nullptr };

} // namespace

// The clock gives wall time; the offset to the monotonic clock is taken anew
// for every event, so a set clock moves the next deadline with it.
UINT CTickTimer::ArmAt(INT64 clockMilliseconds, win::LPTIMECALLBACK callback, std::uintptr_t user)
{
    const INT64 delay = clockMilliseconds - CAcquisitionClock::Current().NowMilliseconds();
    const INT64 deadline = win::MonotonicNanoseconds() + (delay > 0 ? delay * kNanosecondsPerMillisecond : 0);
    return win::timeSetEventAt(deadline, callback, user);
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
