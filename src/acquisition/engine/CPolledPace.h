#pragma once
// The pace of a polled reader: one read per scan interval, timed to finish
// about the middle of an interval of the engine's ticks, which fall on whole
// multiples of the interval, so that every tick finds one read made since the
// tick before it and a read that did not come is seen as missing.

#include "win/kernel/WinTypes.h"

class CPolledPace {
public:
    // Before the first read of a measurement: the first read is due at once.
    void Reset();
    // Milliseconds until the next read is due; 0 when it is due now.
    INT64 WaitFrom(INT64 nowMs) const;
    // After a read from startMs to endMs that gave result (above 0 a scan,
    // 0 nothing yet, which is asked again soon).
    void AfterRead(INT64 startMs, INT64 endMs, int result, int interval);

    static constexpr int kRetryMs = 10;

private:
    INT64 m_dueMs = 0;
    // How long a read takes, smoothed; -1 before the first.
    INT64 m_readMs = -1;
};
