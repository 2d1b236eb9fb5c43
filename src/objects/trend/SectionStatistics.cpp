/*
 * Gathers per-channel totals over a section of records and derives mean, RMS and deviation from
 * them on request. The first pass fills count, sum, extremes and squares; the second needs that
 * finished sum and count to measure each value's distance from the mean. Results are addressed by
 * position in the channel list, not by channel number.
 */
#include "objects/trend/SectionStatistics.h"

#include "acquisition/files/CDataMem.h"

#include <algorithm>
#include <cmath>

namespace {

// The store answers a point beyond its records with the nearest record it
// holds; counting that record again for every such index would weigh it
// many times (and a far point would loop for ever), so the section ends at
// the records held.
bool HeldRange(const CDataMem& store, INT64 pointA, INT64 pointB, INT64& first, INT64& last)
{
    // The points may come in either order. With a first index of 100 and a record count of 500,
    // points 600 and 50 give 100 to 499; points 600 and 700 give 600 to 499, which is empty.
    first = std::max(std::min(pointA, pointB), store.GetFirstIndex());
    last = std::min(std::max(pointA, pointB), store.GetRecordCount() - 1);
    return first <= last;
}

} // namespace

void SectionStatistics::Compute(CDataMem& store, const std::vector<int>& channels, INT64 pointA, INT64 pointB)
{
    if (pointA < 0 || pointB < 0 || channels.empty())
        return;
    // Comes before the range check so that a section without held records ends with zero counts
    // instead of the previous results.
    Allocate(channels.size());
    INT64 first = 0;
    INT64 last = 0;
    if (!HeldRange(store, pointA, pointB, first, last))
        return;
    AddValues(store, channels, first, last);
    AddDeviations(store, channels, first, last);
}

void SectionStatistics::Allocate(std::size_t length)
{
    for (std::vector<double>* array : { &m_count, &m_sum, &m_minimum, &m_maximum, &m_sumOfSquares, &m_sumOfDeviations })
        array->assign(length, 0.0);
}

void SectionStatistics::Zero()
{
    Allocate(m_count.size());
}

void SectionStatistics::AddValues(CDataMem& store, const std::vector<int>& channels, INT64 first, INT64 last)
{
    for (INT64 record = first; record <= last; ++record) {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (store.GetStatus(record, channels[i]) != 0)
                continue;
            const double value = store.GetValue(record, channels[i]);
            // The first valid value seeds both extremes; starting from the allocated 0.0 would
            // give all-positive data a minimum of 0.
            if (m_count[i] == 0) {
                m_minimum[i] = value;
                m_maximum[i] = value;
            } else {
                m_minimum[i] = std::min(m_minimum[i], value);
                m_maximum[i] = std::max(m_maximum[i], value);
            }
            m_sum[i] += value;
            m_sumOfSquares[i] += value * value;
            m_count[i] += 1;
        }
    }
}

void SectionStatistics::AddDeviations(CDataMem& store, const std::vector<int>& channels, INT64 first, INT64 last)
{
    for (INT64 record = first; record <= last; ++record) {
        for (std::size_t i = 0; i < channels.size(); ++i) {
            if (store.GetStatus(record, channels[i]) != 0)
                continue;
            const double deviation = store.GetValue(record, channels[i]) - m_sum[i] / m_count[i];
            m_sumOfDeviations[i] += deviation * deviation;
        }
    }
}

bool SectionStatistics::HasValues(int entry) const
{
    return entry >= 0 && entry < GetLength() && m_count[Index(entry)] > 0;
}

int SectionStatistics::GetCount(int entry) const
{
    return entry >= 0 && entry < GetLength() ? static_cast<int>(m_count[Index(entry)]) : 0;
}

// Call only when HasValues(entry) is true: the entry is not range-checked here, and a zero count
// makes this 0 / 0, which is not a number.
double SectionStatistics::GetMean(int entry) const
{
    return m_sum[Index(entry)] / m_count[Index(entry)];
}

double SectionStatistics::GetRms(int entry) const
{
    return std::sqrt(m_sumOfSquares[Index(entry)] / m_count[Index(entry)]);
}

double SectionStatistics::GetStandardDeviation(int entry) const
{
    // Divides by the full count: values 2, 4 and 6 have squared deviations summing to 8, giving
    // sqrt(8 / 3), about 1.63.
    return std::sqrt(m_sumOfDeviations[Index(entry)] / m_count[Index(entry)]);
}
