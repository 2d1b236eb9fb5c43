// The SMARTDAC+ channel settings transfer of a full unit, 500 measuring, 200
// math and 500 communication channels, none equal to its neighbour: building
// the command list, and sending and reading it back against the simulated
// unit on loopback.

#include "drivers/smartdac/CSmartDaq.h"
#include "sim/smartdac/SmartDacSimulator.h"
#include "support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

namespace {

// Configures a driver as a full unit and measures its settings commands. FillUnit sets modules,
// math and communication tables and then the range records; both benchmarks start from it.
// BuildCommandList works on a driver that is never opened, while SendAndReadBack first starts the
// simulator, connects to its port and then times a send followed by a receive.
void FillUnit(CSmartDaq& driver)
{
    // Positions 0 to 25 get type 1 and positions 26 to 45 type 5.
    for (int position = 0; position < 46; ++position)
        driver.SetModuleType(position, position < 26 ? 1 : 5);
    driver.SetCalcEnable(1);
    driver.SetComEnable(1);
    MathChannelTable math;
    driver.GetMathTable(math);
    math.ChNum = MathChannelTable::kEntries;
    for (auto& entry : math.Entries)
        entry = { 1, "0101+0102", 1, 0.0, 100.0, "V" };
    driver.SetMathTable(math);
    ComChannelTable com;
    driver.GetComTable(com);
    com.ChNum = ComChannelTable::kEntries;
    for (auto& entry : com.Entries)
        entry = { 1, 2, 0.0, 10.0, "kPa" };
    driver.SetComTable(com);
    auto& records = driver.Context().RangeInfo;
    for (std::size_t n = 0; n < records.size(); ++n) {
        records[n].Bias = static_cast<int>(n);
        // The cast comes before the minus, as negating the unsigned index would wrap. Record 3
        // gets bias 3, minimum -3 and alarm value 3, so it differs from records 2 and 4.
        records[n].RangeMin = -static_cast<int>(n);
        records[n].AlarmType[0] = 1;
        records[n].AlarmValue[0] = static_cast<int>(n);
    }
}

void BuildCommandList(benchmark::State& state)
{
    CSmartDaq driver;
    FillUnit(driver);
    const int records = driver.GetChannelMax() + driver.GetCalcChannelMax();
    for (auto _ : state) {
        driver.BuildRangeCommands(0, records);
        benchmark::DoNotOptimize(driver.GetRangeCommandList().size());
    }
    state.counters["records"] = records;
    state.counters["lines"] = static_cast<double>(driver.GetRangeCommandList().size());
}
BENCHMARK(BuildCommandList)->Unit(benchmark::kMillisecond);

void SendAndReadBack(benchmark::State& state)
{
    zmosim::SmartDacSimulator simulator;
    if (!simulator.StartTcp()) {
        state.SkipWithError("no loopback port");
        // SkipWithError only marks the run as failed; the function has to return by itself.
        return;
    }
    CSmartDaq driver;
    driver.SetIPAddress("127.0.0.1");
    driver.SetPort(simulator.Port());
    if (!driver.Open()) {
        state.SkipWithError("the unit did not answer");
        return;
    }
    FillUnit(driver);
    for (auto _ : state) {
        // A failed send skips the receive, and the break is needed to leave the loop after the
        // error.
        if (!driver.SendRangeInfo(-1) || !driver.ReceiveRangeInfo(-1)) {
            state.SkipWithError("transfer failed");
            break;
        }
    }
    driver.Close();
    simulator.Stop();
}
BENCHMARK(SendAndReadBack)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
