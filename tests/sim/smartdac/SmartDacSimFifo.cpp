/*
 * Numbers records by arithmetic over a list of spans instead of keeping the records. Each span
 * holds its first record number, start time, pace and clock offset. Lookups search from the latest
 * span back, and changes go through NextSpan, which appends a span or reuses one whose records are
 * still to come. Start has to run before records are looked up or settings changed.
 */
#include "sim/smartdac/SmartDacSimFifo.h"

namespace zmosim {

void SmartDacSimFifo::Start(long long startMs, int intervalMs, long long clockOffsetMs)
{
    m_spans.assign(1, { 0, startMs, intervalMs, clockOffsetMs });
}

long long SmartDacSimFifo::Newest(long long nowMs) const
{
    for (auto span = m_spans.rbegin(); span != m_spans.rend(); ++span) {
        if (span->StartMs <= nowMs)
            return span->First + (nowMs - span->StartMs) / span->IntervalMs;
    }
    return -1;
}

const SmartDacSimFifo::Span& SmartDacSimFifo::SpanOf(long long record) const
{
    for (auto span = m_spans.rbegin(); span != m_spans.rend(); ++span) {
        if (span->First <= record)
            return *span;
    }
    return m_spans.front();
}

long long SmartDacSimFifo::TakenAt(long long record) const
{
    const Span& span = SpanOf(record);
    return span.StartMs + (record - span.First) * span.IntervalMs;
}

long long SmartDacSimFifo::StampOf(long long record) const
{
    return TakenAt(record) + SpanOf(record).OffsetMs;
}

SmartDacSimFifo::Span& SmartDacSimFifo::NextSpan(long long nowMs)
{
    Span& current = m_spans.back();
    const long long next = Newest(nowMs) + 1;
    // No record of the last span is taken yet, so it can be edited in place: with records at 2000
    // and 3000, changes at 2500 and 2600 share one span.
    if (next <= current.First)
        return current;
    // The next record comes when it would have come at the old pace.
    m_spans.push_back({ next, TakenAt(next), current.IntervalMs, current.OffsetMs });
    return m_spans.back();
}

void SmartDacSimFifo::ChangeInterval(long long nowMs, int intervalMs)
{
    NextSpan(nowMs).IntervalMs = intervalMs;
}

void SmartDacSimFifo::SetClock(long long nowMs, long long clockOffsetMs)
{
    NextSpan(nowMs).OffsetMs = clockOffsetMs;
}

} // namespace zmosim
