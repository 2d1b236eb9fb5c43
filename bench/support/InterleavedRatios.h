#pragma once
// Two sides of a comparison timed in one process, interleaved: in each of
// 3 rounds of 7 repetitions every pair times both of its sides, which side
// comes first alternating, so a change of the machine's load falls on both.
// The ratio of the two times is given as median [range], with the load
// average before and after.

#include "win/kernel/TickCount.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zmobench {

struct InterleavedPair {
    std::string name;
    // Ours and the yardstick's, each one run.
    std::function<void()> ours;
    std::function<void()> theirs;
    // Runs per sample; 0: enough for about 20 ms of the slower side.
    long runs = 0;
};

namespace detail {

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

inline long RunsFor(const InterleavedPair& pair)
{
    if (pair.runs > 0)
        return pair.runs;
    constexpr double kTargetNs = 20e6;
    const double slower = std::max(TimeRuns(pair.ours, 20), TimeRuns(pair.theirs, 20));
    return std::max(1L, static_cast<long>(kTargetNs / slower));
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace detail

// Prints one line a pair: each side's median time a run in microseconds and the ratio ours / theirs.
inline void ReportInterleavedRatios(const char* title, std::vector<InterleavedPair>& pairs)
{
    constexpr int kRounds = 3;
    constexpr int kRepetitions = 7;
    struct Samples {
        std::vector<double> ours, theirs, ratio;
    };
    std::vector<long> runs;
    for (const InterleavedPair& pair : pairs)
        runs.push_back(detail::RunsFor(pair));
    std::vector<Samples> samples(pairs.size());
    const std::string loadBefore = detail::LoadAverage();
    for (int sample = 0; sample < kRounds * kRepetitions; ++sample) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const bool oursFirst = sample % 2 == 0;
            const double first = detail::TimeRuns(oursFirst ? pairs[i].ours : pairs[i].theirs, runs[i]);
            const double second = detail::TimeRuns(oursFirst ? pairs[i].theirs : pairs[i].ours, runs[i]);
            const double ours = oursFirst ? first : second;
            const double theirs = oursFirst ? second : first;
            samples[i].ours.push_back(ours);
            samples[i].theirs.push_back(theirs);
            samples[i].ratio.push_back(ours / theirs);
        }
    }
    std::printf("%s, median [range] of %d x %d\n", title, kRounds, kRepetitions);
    std::printf("load average before %s, after %s\n", loadBefore.c_str(), detail::LoadAverage().c_str());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Samples& s = samples[i];
        std::printf("%-32s %12.3f us %12.3f us  ratio %.3f [%.3f, %.3f]\n", pairs[i].name.c_str(),
            detail::Median(s.ours) / 1000, detail::Median(s.theirs) / 1000, detail::Median(s.ratio),
            *std::min_element(s.ratio.begin(), s.ratio.end()), *std::max_element(s.ratio.begin(), s.ratio.end()));
    }
    std::fflush(stdout);
}

} // namespace zmobench
