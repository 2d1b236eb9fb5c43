#pragma once
// Millisecond counters of the monotonic clock, as the platform's tick counts.

#include "win/kernel/WinTypes.h"

namespace win {

// Milliseconds since an arbitrary start; the 32-bit forms wrap after 49.7 days.
DWORD GetTickCount();
UINT64 GetTickCount64();
DWORD timeGetTime();

// Nanoseconds of the monotonic clock, for deadlines and lateness measurements.
INT64 MonotonicNanoseconds();

} // namespace win
