// A Mollier chart's whole p-h build of R134A's defaults on a 1000 x 700 plot
// at qualities 0, 1 and 2, with the property calls it makes, against as many
// PH flashes through the binding in the same run; and one computation of the
// operating points of two sets of six points from a record against the same
// flashes made one after the other. The interleaved ratios come first;
// Google Benchmark then gives each side's own time and counters.

#include "CountingRefProp.h"
#include "MolPointsFixture.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "objects/mollier/CMolObj.h"
#include "support/BenchmarkMain.h"
#include "support/InterleavedRatios.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using molbench::CountingRefProp;
using molbench::kPointsPerSet;

CountingRefProp& Binding()
{
    return molbench::LoadedBinding("bench_mollier_build");
}

std::unique_ptr<CMolObj> MakeChart(int quality)
{
    Binding();
    auto chart = std::make_unique<CMolObj>();
    chart->FldName = "R134A";
    chart->FluidFile = "R134A";
    chart->PlotRect = RECT { 0, 0, 1000, 700 };
    chart->Quality = quality;
    chart->TakeRanges(InitChartRanges().ph);
    return chart;
}

// States across the chart's range, liquid, two-phase and vapour, for the flashes of the yardstick.
const std::vector<std::pair<double, double>>& PhStates()
{
    static const std::vector<std::pair<double, double>> states = [] {
        std::vector<std::pair<double, double>> made;
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                made.emplace_back(0.4 * std::pow(10.0, i / 5.0), 150.0 + 40.0 * j);
        return made;
    }();
    return states;
}

void PhFlashes(long count)
{
    CountingRefProp& binding = Binding();
    std::lock_guard lock(binding.RefpropLock);
    binding.SetFluid("R134A");
    double t = 0, s = 0, v = 0, d = 0;
    const auto& states = PhStates();
    for (long i = 0; i < count; ++i) {
        const auto& [p, h] = states[static_cast<std::size_t>(i) % states.size()];
        binding.GetPropertiesPHAll(p, h, t, s, v, d);
    }
    benchmark::DoNotOptimize(t);
}

long BuildCalls(int quality)
{
    const std::unique_ptr<CMolObj> chart = MakeChart(quality);
    CountingRefProp& binding = Binding();
    binding.calls = 0;
    chart->BuildDiagram();
    return binding.calls;
}

molbench::PointsFixture& Points()
{
    static auto* fixture = new molbench::PointsFixture;
    return *fixture;
}

bool ReportRatios()
{
    std::vector<zmobench::InterleavedPair> pairs;
    for (int quality = 0; quality < 3; ++quality) {
        const long calls = BuildCalls(quality);
        std::printf("p-h build of R134A at quality %d: %ld property calls\n", quality, calls);
        pairs.push_back({ "build q" + std::to_string(quality) + " / PH flashes",
            [quality] { MakeChart(quality)->BuildDiagram(); }, [calls] { PhFlashes(calls); }, 1 });
    }
    const std::unique_ptr<CMolObj> chart = MakeChart(0);
    pairs.push_back({ "points 2 x 6 / flashes", [&chart] { Points().Compute(*chart); }, [] { Points().Flashes(Binding()); } });
    zmobench::ReportInterleavedRatios("bench_mollier_build", pairs);
    return true;
}

void BuildDiagram(benchmark::State& run)
{
    const int quality = static_cast<int>(run.range(0));
    long calls = 0;
    for (auto _ : run) {
        run.PauseTiming();
        const std::unique_ptr<CMolObj> chart = MakeChart(quality);
        Binding().calls = 0;
        run.ResumeTiming();
        chart->BuildDiagram();
        calls = Binding().calls;
    }
    run.counters["calls"] = static_cast<double>(calls);
    run.counters["calls/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BuildDiagram)->ArgName("quality")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void LibraryPhFlashes(benchmark::State& run)
{
    constexpr long kFlashes = 1000;
    for (auto _ : run)
        PhFlashes(kFlashes);
    run.SetItemsProcessed(run.iterations() * kFlashes);
}
BENCHMARK(LibraryPhFlashes)->Unit(benchmark::kMillisecond);

void ComputeTwoSetsOfSixPoints(benchmark::State& run)
{
    const std::unique_ptr<CMolObj> chart = MakeChart(0);
    for (auto _ : run)
        Points().Compute(*chart);
    run.SetItemsProcessed(run.iterations() * 2 * kPointsPerSet);
}
BENCHMARK(ComputeTwoSetsOfSixPoints)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportRatios);
}
