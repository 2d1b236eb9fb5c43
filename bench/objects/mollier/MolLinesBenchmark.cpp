// The background lines of a Mollier chart of R134A on a 1000 x 700 plot,
// computed family by family at qualities 0, 1 and 2 over the build's own
// property library, against the same property calls made one after the
// other in a plain loop. Each benchmark reports the calls of one run.
// Arguments: diagram (0 p-h, 1 T-s), quality, family (0 critical point,
// 1 saturation, 2 isotherms or isobars, 3 isentropes or isenthalps,
// 4 lines of constant density).

#include "CountingRefProp.h"
#include "calc/refprop/CRefPropObj.h"
#include "calc/refprop/RefrigerantEntry.h"
#include "objects/mollier/CMolObj.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using molbench::CountingRefProp;

CountingRefProp& Binding()
{
    return molbench::LoadedBinding("bench_mollier_lines");
}

using Step = void (CMolObj::*)();
constexpr std::array<std::array<Step, 5>, 2> kSteps { {
    { &CMolObj::RunPrepareDiagramPH, &CMolObj::RunBuildSaturationPH, &CMolObj::RunBuildIsoTPLinesPH,
        &CMolObj::RunBuildIsoHSLinesPH, &CMolObj::RunBuildIsoVolLinesPH },
    { &CMolObj::RunPrepareDiagramTS, &CMolObj::RunBuildSaturationTS, &CMolObj::RunBuildIsoTPLinesTS,
        &CMolObj::RunBuildIsoHSLinesTS, &CMolObj::RunBuildIsoVolLinesTS },
} };

// A chart with R134A's built-in defaults of the diagram, its critical point computed.
std::unique_ptr<CMolObj> MakeChart(int diagram, int quality)
{
    Binding();
    const RefrigerantEntry defaults = InitChartRanges();
    auto chart = std::make_unique<CMolObj>();
    chart->PlotRect = RECT { 0, 0, 1000, 700 };
    chart->Diagram = diagram;
    chart->Quality = quality;
    chart->TakeRanges(diagram == 0 ? defaults.ph : defaults.ts);
    chart->YsclLog = diagram == 0 ? 1 : 0;
    chart->XsclLog = 0;
    ((*chart).*kSteps[static_cast<std::size_t>(diagram)][0])();
    return chart;
}

Step FamilyStep(const benchmark::State& run)
{
    return kSteps[static_cast<std::size_t>(run.range(0))][static_cast<std::size_t>(run.range(2))];
}

void ChartFamily(benchmark::State& run)
{
    const std::unique_ptr<CMolObj> chart = MakeChart(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    const Step step = FamilyStep(run);
    CountingRefProp& binding = Binding();
    binding.calls = 0;
    for (auto _ : run)
        ((*chart).*step)();
    run.counters["calls"] = static_cast<double>(binding.calls) / static_cast<double>(run.iterations());
}

void PlainLoop(benchmark::State& run)
{
    const std::unique_ptr<CMolObj> chart = MakeChart(static_cast<int>(run.range(0)), static_cast<int>(run.range(1)));
    CountingRefProp& binding = Binding();
    std::vector<std::function<void()>> calls;
    binding.recording = &calls;
    ((*chart).*FamilyStep(run))();
    binding.recording = nullptr;
    for (auto _ : run)
        for (const std::function<void()>& call : calls)
            call();
    run.counters["calls"] = static_cast<double>(calls.size());
}

void EveryFamily(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "diagram", "quality", "family" })->Unit(benchmark::kMillisecond)->MinTime(0.2);
    for (int diagram = 0; diagram < 2; ++diagram)
        for (int quality = 0; quality < 3; ++quality)
            for (int family = 0; family < 5; ++family)
                benchmark->Args({ diagram, quality, family });
}

BENCHMARK(ChartFamily)->Apply(EveryFamily);
BENCHMARK(PlainLoop)->Apply(EveryFamily);

} // namespace

BENCHMARK_MAIN();
