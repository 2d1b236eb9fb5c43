#pragma once
// The milliseconds a computation of the chart takes, for its debug lines, on
// the acquisition clock (which a test steps).

#include "acquisition/record/CAcquisitionClock.h"

class MolStopwatch {
public:
    MolStopwatch()
        : m_start(Now())
    {
    }
    // Unsigned arithmetic carries over the tick's wrap.
    long Milliseconds() const { return static_cast<long>(Now() - m_start); }

private:
    static DWORD Now() { return CAcquisitionClock::Current().TickMilliseconds(); }

    DWORD m_start;
};
