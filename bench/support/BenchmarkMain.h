#pragma once
// The main of a benchmark program that runs in its scratch folder and writes
// its log there.

#include "core/OperationLog.h"
#include "support/BenchEnvironment.h"

#include <benchmark/benchmark.h>

namespace zmobench {

inline int RunInBenchmarkFolder(int argc, char** argv)
{
    const std::string folder = PrepareBenchmarkFolder();
    if (folder.empty())
        return 1;
    SetLogFolder(folder);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace zmobench
