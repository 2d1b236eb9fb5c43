#pragma once
// The acquisition clock stepped by hand, so a simulated unit has new records
// for every pass a benchmark times.

#include "acquisition/record/CAcquisitionClock.h"

namespace zmobench {

class HandClock : public CAcquisitionClock {
public:
    HandClock() { CAcquisitionClock::Install(this); }
    ~HandClock() override { CAcquisitionClock::Install(nullptr); }
    INT64 NowMilliseconds() override { return m_nowMs; }
    void Step(INT64 milliseconds) { m_nowMs += milliseconds; }

private:
    INT64 m_nowMs = 1775000000000LL;
};

} // namespace zmobench
