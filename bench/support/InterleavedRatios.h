#pragma once
// Two sides of a comparison timed in one process, interleaved: in each of
// 3 rounds of 7 repetitions every pair times both of its sides, which side
// comes first alternating, so a change of the machine's load falls on both.
// The ratio of the two times is given as median [range], with the load
// average before and after.

#include "support/PairedTiming.h"

#include <algorithm>
#include <cstdio>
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
    // Untimed, after every sample of ours: undoes what ours leaves behind (a file it loaded), so that
    // the next sample starts as the first did.
    std::function<void()> afterOurs {};
};

namespace detail {

inline long RunsFor(const InterleavedPair& pair)
{
    if (pair.runs > 0)
        return pair.runs;
    constexpr double kTargetNs = 20e6;
    const double slower = std::max(TimeRuns(pair.ours, 20), TimeRuns(pair.theirs, 20));
    return std::max(1L, static_cast<long>(kTargetNs / slower));
}

} // namespace detail

// The value below which nine in ten of the samples lie (the nearest rank).
inline double Percentile90(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t rank = (values.size() * 9 + 9) / 10;
    return values[std::max<std::size_t>(rank, 1) - 1];
}

// Prints one line a pair: each side's median time a run in microseconds and the ratio ours / theirs, with its
// range and its 90th percentile.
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
    const std::string loadBefore = LoadAverage();
    for (int sample = 0; sample < kRounds * kRepetitions; ++sample) {
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const bool oursFirst = sample % 2 == 0;
            const auto timeSide = [&](bool ours) {
                const double time = TimeRuns(ours ? pairs[i].ours : pairs[i].theirs, runs[i]);
                if (ours && pairs[i].afterOurs)
                    pairs[i].afterOurs();
                return time;
            };
            const double first = timeSide(oursFirst);
            const double second = timeSide(!oursFirst);
            const double ours = oursFirst ? first : second;
            const double theirs = oursFirst ? second : first;
            samples[i].ours.push_back(ours);
            samples[i].theirs.push_back(theirs);
            samples[i].ratio.push_back(ours / theirs);
        }
    }
    std::printf("%s, median [range] of %d x %d\n", title, kRounds, kRepetitions);
    std::printf("load average before %s, after %s\n", loadBefore.c_str(), LoadAverage().c_str());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Samples& s = samples[i];
        std::printf("%-32s %12.3f us %12.3f us  ratio %.3f [%.3f, %.3f] p90 %.3f\n", pairs[i].name.c_str(),
            Median(s.ours) / 1000, Median(s.theirs) / 1000, Median(s.ratio),
            *std::min_element(s.ratio.begin(), s.ratio.end()), *std::max_element(s.ratio.begin(), s.ratio.end()),
            Percentile90(s.ratio));
    }
    std::fflush(stdout);
}

} // namespace zmobench
