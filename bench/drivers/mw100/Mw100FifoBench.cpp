// The MW100 FIFO path, each against its yardstick in the same run: decoding
// a block of 60 measured and 300 computation values against a plain copy of
// its bytes into a scan; spreading one record over 1, 100 and 6,000 scans
// against as many full scans; one reader pass over loopback with one to
// three FIFOs against one command exchange.

#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Fifo.h"
#include "drivers/mw100/Mw100Models.h"
#include "sim/mw100/Mw100Simulator.h"
#include "support/BenchmarkMain.h"
#include "support/HandClock.h"
#include "support/InterleavedRatios.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Mw100Fifo;
using zmobench::HandClock;

// Measures the MW100 FIFO path in three parts: decoding a block, spreading a record over several
// scans, and a whole reader pass over loopback. Block makes the bytes for the first two;
// DecodePair and SpreadPair wrap the work and its yardstick as two lambdas, and ReportRatios has
// them timed in turn. LoopbackUnit joins a driver to its own simulator for the third part, where a
// hand-driven clock decides when new records are due. The lambdas hold references and raw
// pointers, so what they use must outlive the report.
std::string Block(int measured, int computed)
{
    // Sixteen bytes of head, then twelve per value: 60 + 300 values make 16 + 360 * 12 = 4336
    // bytes.
    std::string block = { 26, 4, 1, 9, 30, 5, static_cast<char>(0xFA), 0 };
    block.append(8, '\0');
    for (int k = 0; k < measured + computed; ++k) {
        // Measured values get channels 1 to 60. The computed ones start at 100, so k = 60 gives
        // 100 and k = 359 gives 399, which needs the second channel byte.
        const int channel = k < measured ? k + 1 : 100 + k - measured;
        char record[12] = {};
        record[0] = static_cast<char>(channel);
        record[1] = static_cast<char>(channel >> 8);
        const std::int32_t value = k * 7;
        std::memcpy(record + 8, &value, 4);
        block.append(record, 12);
    }
    return block;
}

// Block, layout and sample are captured by reference and must live as long as the returned pair.
zmobench::InterleavedPair DecodePair(const std::string& block, const Layout& layout, LOGGER_SAMPLE& sample)
{
    return { "decode 60+300 block",
        [&block, &layout, &sample] {
            DecodedScan decoded;
            DecodeBlock(reinterpret_cast<const BYTE*>(block.data()), block.size(), layout, decoded);
            // Includes building the compact scan and expanding it to a full record, so the whole
            // way to a usable sample is timed.
            ToScan(decoded, 300).Scan.ExpandTo(sample);
            benchmark::DoNotOptimize(sample.values[0]);
        },
        [&block, &sample] {
            // Moves the raw bytes as a measure of size; the sample holds no meaningful values
            // afterwards.
            std::memcpy(sample.values, block.data(), block.size());
            benchmark::DoNotOptimize(sample.values[0]);
        } };
}

zmobench::InterleavedPair SpreadPair(int steps, const DecodedScan& previous, const DecodedScan& now,
    std::vector<LOGGER_SAMPLE>& full)
{
    return { "spread over " + std::to_string(steps),
        [steps, &previous, &now] {
            // A new deque for each run, so allocating and freeing the scans is part of the time.
            std::deque<FifoScan> scans;
            // For 100 steps the two time arguments are 10 and 1000, so the steps exactly fill the
            // period.
            AppendScans(now, &previous, steps, 10, steps * 10, 300, scans);
            benchmark::DoNotOptimize(scans.back().Scan.Values.data());
        },
        [steps, &full] {
            // Writes as many full records as the other side makes scans; full must hold at least
            // steps elements.
            for (int m = 0; m < steps; ++m) {
                full[static_cast<std::size_t>(m)].Clear();
                benchmark::DoNotOptimize(full[static_cast<std::size_t>(m)].values[0]);
            }
        } };
}

void ReportSpreadMemory(const DecodedScan& previous, const DecodedScan& now)
{
    for (const int steps : { 1, 100, 6000 }) {
        std::deque<FifoScan> scans;
        AppendScans(now, &previous, steps, 10, steps * 10, 300, scans);
        std::size_t held = 0;
        // Adds the contents of both buffers to each element's own size. The deque's bookkeeping
        // and unused buffer capacity are not included.
        for (const FifoScan& scan : scans)
            held += sizeof scan + scan.Scan.Values.size() + scan.Scan.Alarms.size();
        std::printf("spread over %-5d held %10.1f KiB, full scans %10.1f KiB, ratio %.4f\n", steps, held / 1024.0,
            steps * sizeof(LOGGER_SAMPLE) / 1024.0, static_cast<double>(held) / (steps * sizeof(LOGGER_SAMPLE)));
    }
}

// A driver on a simulated unit with a four-channel module per FIFO in use,
// measuring at 100 ms.
struct LoopbackUnit {
    explicit LoopbackUnit(int fifos)
    {
        // The simulator starts first, because its port is known only then.
        simulator.StartTcp();
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(simulator.Port());
        driver.SetInterval(100);
        for (int slot = 0; slot < fifos; ++slot) {
            driver.SetModuleType(slot, Mw100Models::kUniversalH04);
            // Slots 0, 1 and 2 go to interval groups 1, 2 and 3, one group for each FIFO wanted.
            driver.SetModuleIntervalGroup(slot, slot + 1);
            driver.SetSelInterval(slot, 100);
            // The simulated unit gets its modules before Open, so it matches what the driver was
            // told.
            simulator.Unit().InputChannels[static_cast<std::size_t>(slot)] = 4;
        }
        driver.Open();
        driver.PrepareMeasurement();
        driver.StartFifo();
    }
    ~LoopbackUnit()
    {
        // The driver closes while the simulator still answers.
        driver.Close();
        simulator.Stop();
    }
    // Moves the clock on by one 100 ms interval, so new data is due, then takes out as many scans
    // as FetchFifo reports. The sample keeps the last one.
    void Pass(HandClock& clock, LOGGER_SAMPLE& sample)
    {
        clock.Step(100);
        const int ready = driver.FetchFifo();
        for (int k = 0; k < ready; ++k)
            driver.PopSample(sample);
    }
    zmosim::Mw100Simulator simulator;
    CMw100 driver;
};

void DecodeBlockOf60And300(benchmark::State& state)
{
    const std::string block = Block(60, 300);
    Layout layout;
    layout.CalcChannelMax = 300;
    for (auto _ : state) {
        DecodedScan decoded;
        DecodeBlock(reinterpret_cast<const BYTE*>(block.data()), block.size(), layout, decoded);
        // The scan is a temporary that dies at the end of this statement, so its data pointer must
        // not be kept.
        benchmark::DoNotOptimize(ToScan(decoded, 300).Scan.Values.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DecodeBlockOf60And300);

bool ReportRatios()
{
    const std::string block = Block(60, 300);
    Layout layout;
    layout.ChannelMax = 60;
    layout.CalcChannelMax = 300;
    layout.CalcOnCount = 300;
    auto sample = std::make_unique<LOGGER_SAMPLE>();
    DecodedScan previous;
    DecodeBlock(reinterpret_cast<const BYTE*>(block.data()), block.size(), layout, previous);
    // A second record, later and with every measured value 600 higher, so that spreading works
    // between two different records.
    DecodedScan now = previous;
    now.Time += 60;
    for (std::int16_t& value : now.Measured)
        value = static_cast<std::int16_t>(value + 600);
    // Sized for the largest step count; the smaller ones use the first elements.
    std::vector<LOGGER_SAMPLE> full(6000);
    std::vector<zmobench::InterleavedPair> pairs { DecodePair(block, layout, *sample) };
    for (const int steps : { 1, 100, 6000 })
        pairs.push_back(SpreadPair(steps, previous, now, full));
    zmobench::ReportInterleavedRatios("MW100 FIFO decoding and spreading", pairs);
    ReportSpreadMemory(previous, now);

    // Declared before the units and the passes, so it is destroyed after them.
    HandClock clock;
    std::vector<std::unique_ptr<LoopbackUnit>> units;
    std::vector<zmobench::InterleavedPair> passes;
    for (int fifos = 1; fifos <= 3; ++fifos) {
        units.push_back(std::make_unique<LoopbackUnit>(fifos));
        // The units are held by pointer, so this address stays valid when the vector grows.
        LoopbackUnit* unit = units.back().get();
        LOGGER_SAMPLE* scan = sample.get();
        // The yardstick is the driver's idle work, one command exchange with the same simulator.
        passes.push_back({ "reader pass, FIFOs " + std::to_string(fifos), [unit, scan, &clock] { unit->Pass(clock, *scan); },
            [unit] { unit->driver.DoIdleWork(); }, 50 });
    }
    zmobench::ReportInterleavedRatios("MW100 reader pass over loopback against one command exchange", passes);
    return true;
}

} // namespace

// With a benchmark filter on the command line no report is passed, so the ratios are skipped.
int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv, zmobench::HasBenchmarkFilter(argc, argv) ? nullptr : ReportRatios);
}
