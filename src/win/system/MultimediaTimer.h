#pragma once
// The multimedia timer: events after a delay (once, or periodically) calling
// back on the timer's own thread, with deadlines on the monotonic clock.

#include "win/kernel/WinTypes.h"

#include <cstdint>

using MMRESULT = UINT;

constexpr MMRESULT TIMERR_NOERROR = 0;
constexpr MMRESULT TIMERR_NOCANDO = 97;
constexpr UINT TIME_ONESHOT = 0x0000;
constexpr UINT TIME_PERIODIC = 0x0001;
constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;

namespace win {

struct TIMECAPS {
    UINT wPeriodMin = 0;
    UINT wPeriodMax = 0;
};

using LPTIMECALLBACK = void (*)(UINT timerId, UINT message, std::uintptr_t user, std::uintptr_t, std::uintptr_t);

MMRESULT timeGetDevCaps(TIMECAPS* caps, UINT size);
// The timer always runs at its finest period; these only check the value.
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

// The event's id, or 0 when it cannot be set. The first call runs the deadline
// "now + delay"; a periodic event keeps its cadence from there.
MMRESULT timeSetEvent(
    UINT delayMilliseconds, UINT resolution, LPTIMECALLBACK callback, std::uintptr_t user, UINT flags);
// A one-shot event at an absolute deadline of the monotonic clock
// (MonotonicNanoseconds); a deadline already passed fires at once. A chain of
// them keeps its own cadence, however late each callback ran.
MMRESULT timeSetEventAt(INT64 deadlineNanoseconds, LPTIMECALLBACK callback, std::uintptr_t user);
// After it returns the event's callback no longer runs (unless called from
// that callback itself).
MMRESULT timeKillEvent(UINT timerId);

} // namespace win
