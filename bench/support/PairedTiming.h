#pragma once
// Timing two ways of doing the same work in one run: runs timed on the
// monotonic clock, medians, and the machine's load beside the figures.

#include "win/kernel/TickCount.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zmobench {

// The three load averages of /proc/loadavg.
inline std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Nanoseconds per run.
inline double TimeRuns(const std::function<void()>& run, long runs)
{
    const INT64 start = win::MonotonicNanoseconds();
    for (long i = 0; i < runs; ++i)
        run();
    return static_cast<double>(win::MonotonicNanoseconds() - start) / static_cast<double>(runs);
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace zmobench
