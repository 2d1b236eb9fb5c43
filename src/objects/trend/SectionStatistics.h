#pragma once
// Statistics of each listed channel over the records between two points of
// a data store: count, sum, minimum, maximum, sum of squares and sum of
// squared deviations, from which the shown minimum, maximum, peak-to-peak,
// mean, RMS and population standard deviation follow. Records whose value
// status is not 0 are left out.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <vector>

class CDataMem;

class SectionStatistics {
public:
    // Two passes over the records from the smaller to the larger point, both
    // included. Nothing happens (the last results stay) when a point is not
    // set (negative) or the list is empty.
    void Compute(CDataMem& store, const std::vector<int>& channels, INT64 pointA, INT64 pointB);
    // Every entry back to no values; the length stays.
    void Zero();

    int GetLength() const { return static_cast<int>(m_count.size()); }
    // The entry lies inside the last computation and had a valid value.
    bool HasValues(int entry) const;
    int GetCount(int entry) const;
    double GetMinimum(int entry) const { return m_minimum[Index(entry)]; }
    double GetMaximum(int entry) const { return m_maximum[Index(entry)]; }
    double GetPeakToPeak(int entry) const { return GetMaximum(entry) - GetMinimum(entry); }
    double GetMean(int entry) const;
    double GetRms(int entry) const;
    double GetStandardDeviation(int entry) const;

private:
    static std::size_t Index(int entry) { return static_cast<std::size_t>(entry); }
    void Allocate(std::size_t length);
    void AddValues(CDataMem& store, const std::vector<int>& channels, INT64 first, INT64 last);
    void AddDeviations(CDataMem& store, const std::vector<int>& channels, INT64 first, INT64 last);

    std::vector<double> m_count;
    std::vector<double> m_sum;
    std::vector<double> m_minimum;
    std::vector<double> m_maximum;
    std::vector<double> m_sumOfSquares;
    std::vector<double> m_sumOfDeviations;
};
