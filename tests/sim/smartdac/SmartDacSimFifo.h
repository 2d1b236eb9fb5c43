#pragma once
// The unit's FIFO of numbered records: one record every scan interval, each
// stamped with the unit's own clock when it is taken. A new interval or a set
// clock applies from the next record on, so the records already taken keep
// their numbers and their times.

#include <vector>

namespace zmosim {

class SmartDacSimFifo {
public:
    // Record 0 is taken at startMs of the time source (milliseconds since
    // 1970); the unit's clock reads clockOffsetMs ahead of the source, a
    // calendar reading counted as if it were UTC.
    void Start(long long startMs, int intervalMs, long long clockOffsetMs);
    bool IsStarted() const { return !m_spans.empty(); }

    // The newest record taken by the source time nowMs; -1 before record 0.
    long long Newest(long long nowMs) const;
    // When a record was taken, in source time, and what the unit's clock read then.
    long long TakenAt(long long record) const;
    long long StampOf(long long record) const;

    void ChangeInterval(long long nowMs, int intervalMs);
    void SetClock(long long nowMs, long long clockOffsetMs);

private:
    // From record First on, one record every IntervalMs from StartMs.
    struct Span {
        long long First;
        long long StartMs;
        int IntervalMs;
        long long OffsetMs;
    };

    const Span& SpanOf(long long record) const;
    // The span of the records not yet taken at nowMs.
    Span& NextSpan(long long nowMs);

    std::vector<Span> m_spans;
};

} // namespace zmosim
