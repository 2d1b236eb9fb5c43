// Load and save of a condition file of 3000 channels.

#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "support/BenchmarkMain.h"

#include <benchmark/benchmark.h>


namespace {

// Fills a condition set in memory and times its way to disk and back. FillCondition gives both
// benchmarks the same channels and formulas. LoadConditionFile saves the set once before the loop
// and then loads it repeatedly into another object, while SaveConditionFile writes the same name
// again in each iteration.
void FillCondition(CConditionInfoAll& set)
{
    set.SetChannelCounts(2900, 100);
    CConditionInfo& record = *set.GetCondition();
    record.RecorderMax = 10;
    record.RecorderType.assign(10, 18);
    // Ten recorders of 290 channels make up the 2900 passed to SetChannelCounts.
    record.RecorderChannelMax.assign(10, 290);
    record.Interval = 1000;
    for (int i = 0; i < 3000; ++i) {
        CDispChannelInfo& channel = *set.GetChannel(i);
        channel.Title = FormatText("温度 %d", i + 1);
        channel.TagNo = FormatText("TI-%04d", i + 1);
        channel.DispUnit = "℃";
        // Index 291 becomes recorder 1, channel 1, both counted from zero.
        channel.LoggerNo = i / 290;
        channel.LoggerChannelNo = i % 290;
        channel.AlarmKind[0] = 1;
        channel.AlarmValue[0] = 80.5;
    }
    for (int i = 0; i < 100; ++i)
        set.AddFormula(FormatText("CH%d=@%d*2", i + 1, i + 1));
}

void LoadConditionFile(benchmark::State& state)
{
    CConditionInfoAll source;
    source.SetFolder(zmobench::BenchmarkFolder());
    FillCondition(source);
    source.Save("Bench", nullptr);
    CConditionInfoAll set;
    set.SetFolder(zmobench::BenchmarkFolder());
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Load("Bench", true, nullptr));
    // Read from the loaded set, so the report shows how many channels arrived.
    state.counters["channels"] = set.GetChannelCount(0);
}
BENCHMARK(LoadConditionFile)->Unit(benchmark::kMillisecond);

void SaveConditionFile(benchmark::State& state)
{
    CConditionInfoAll set;
    set.SetFolder(zmobench::BenchmarkFolder());
    FillCondition(set);
    for (auto _ : state)
        benchmark::DoNotOptimize(set.Save("Bench", nullptr));
}
BENCHMARK(SaveConditionFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
