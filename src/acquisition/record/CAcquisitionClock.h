#pragma once
// The time base of the acquisition: wall-clock time for start times and scan
// stamps, a millisecond tick for paces, and the pauses of the reader and tick
// threads. Tests install a clock of their own to run time faster or step it.

#include "win/kernel/WinTypes.h"

class CAcquisitionClock {
public:
    CAcquisitionClock() = default;
    CAcquisitionClock(const CAcquisitionClock&) = delete;
    CAcquisitionClock& operator=(const CAcquisitionClock&) = delete;
    virtual ~CAcquisitionClock() = default;

    // Milliseconds since 1970.
    virtual INT64 NowMilliseconds();
    virtual DWORD TickMilliseconds();
    virtual void Sleep(DWORD milliseconds);

    INT64 NowSeconds() { return NowMilliseconds() / 1000; }

    static CAcquisitionClock& Current();
    // The clock stays owned by the caller and must outlive every use; null
    // goes back to the system clock.
    static void Install(CAcquisitionClock* clock);
};
