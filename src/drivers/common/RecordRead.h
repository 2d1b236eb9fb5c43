#pragma once
// A driver's answer from one channel record, or the fallback for a channel
// outside the records.

template <class Record, class Value, class Get> Value ReadRecord(const Record* record, Value fallback, Get get)
{
    return record != nullptr ? get(*record) : fallback;
}
