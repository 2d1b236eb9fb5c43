#pragma once
// The main of a benchmark program that runs in its scratch folder and writes
// its log there.

#include "support/BenchEnvironment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace zmobench {

// A --benchmark_filter among the arguments: the runs it names are wanted, not the whole report.
inline bool HasBenchmarkFilter(int argc, char** argv)
{
    return std::any_of(argv + 1, argv + argc,
        [](const char* argument) { return std::string(argument).rfind("--benchmark_filter", 0) == 0; });
}

// first, when given, runs in the folder before Google Benchmark's runs; false ends the program with 1.
inline int RunInBenchmarkFolder(int argc, char** argv, bool (*first)() = nullptr)
{
    if (PrepareBenchmarkFolder().empty())
        return 1;
    if (first != nullptr && !first())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zmobench
