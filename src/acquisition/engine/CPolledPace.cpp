#include "acquisition/engine/CPolledPace.h"

#include <algorithm>

void CPolledPace::Reset()
{
    m_dueMs = 0;
    m_readMs = -1;
}

INT64 CPolledPace::WaitFrom(INT64 nowMs) const
{
    return std::max<INT64>(m_dueMs - nowMs, 0);
}

void CPolledPace::AfterRead(INT64 startMs, INT64 endMs, int result, int interval)
{
    if (result <= 0 || interval <= 0) {
        m_dueMs = endMs + kRetryMs;
        return;
    }
    const INT64 took = std::max<INT64>(endMs - startMs, 0);
    m_readMs = m_readMs < 0 ? took : (3 * m_readMs + took) / 4;
    // The next read ends at a middle at least half an interval away, so
    // that two reads never end in one interval.
    INT64 middle = endMs - endMs % interval + interval / 2;
    while (middle < endMs + interval / 2)
        middle += interval;
    m_dueMs = std::max(middle - m_readMs, endMs);
}
