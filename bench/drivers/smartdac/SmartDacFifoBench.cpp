// The SMARTDAC+ FIFO path: decoding a full block of records, and handing a
// 9000-record catch-up of 500 channels over scan by scan.

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacFifo.h"
#include "support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Builds FIFO bytes in memory, so no unit or socket takes part. Record makes 16 leading bytes plus
// 12 for an entry, and Block puts a four-byte count and size header before a run of such records.
// DecodeFullBlock times the decoding of one block. CatchUpThroughPopSample fills the driver's own
// scan queue with the clock paused, then times PopSample until it stops returning 1.
std::string Record(int entries, int serial)
{
    std::string record = { 26, 4, 1, 9, 30, static_cast<char>(serial % 60), 0, 100 };
    record.append(8, '\0');
    for (int n = 0; n < entries; ++n) {
        // The explicit length 4 keeps the zero bytes; a plain C string would end at the first one.
        record += std::string("\0\0\0\x01", 4) + std::string("\x41\0\0\0", 4);
        const int value = serial * 10 + n;
        for (int shift = 24; shift >= 0; shift -= 8)
            record.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
    return record;
}

std::string Block(int records, int entries)
{
    const int size = 16 + 12 * entries;
    // Both fields go high byte first: 9999 records give 39 and 15, and a size of 16 + 12 * 100 =
    // 1216 gives 4 and 192.
    std::string block = { static_cast<char>(records >> 8), static_cast<char>(records & 0xFF),
        static_cast<char>(size >> 8), static_cast<char>(size & 0xFF) };
    for (int n = 0; n < records; ++n)
        block += Record(entries, n);
    return block;
}

void DecodeFullBlock(benchmark::State& state)
{
    const std::string block = Block(9999, 100);
    const auto* bytes = reinterpret_cast<const unsigned char*>(block.data());
    std::vector<CompactScan> scans;
    for (auto _ : state) {
        scans.clear();
        benchmark::DoNotOptimize(SmartDacFifo::DecodeBlock(bytes, block.size(), block.size(), scans));
    }
    state.SetItemsProcessed(state.iterations() * 9999);
}
BENCHMARK(DecodeFullBlock)->Unit(benchmark::kMillisecond);

// On Linux ru_maxrss is in KiB and is the peak of the whole process, so benchmarks run earlier
// count too.
long PeakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void CatchUpThroughPopSample(benchmark::State& state)
{
    CSmartDaq driver;
    const std::string record = Record(500, 1);
    LOGGER_SAMPLE sample;
    std::size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto& scans = driver.Context().FifoScans;
        for (int n = 0; n < 9000; ++n) {
            CompactScan scan;
            SmartDacFifo::DecodeRecord(
                reinterpret_cast<const unsigned char*>(record.data()), static_cast<int>(record.size()), scan);
            scans.push_back(std::move(scan));
        }
        // Reset and summed before the queue is drained, so the counter shows one refill, not the
        // total of the iterations.
        held = 0;
        for (const CompactScan& scan : scans)
            held += scan.Values.size() + scan.Alarms.size();
        state.ResumeTiming();
        while (driver.PopSample(sample) == 1)
            benchmark::DoNotOptimize(sample.values[0]);
    }
    state.SetItemsProcessed(state.iterations() * 9000);
    state.counters["held_MiB"] = static_cast<double>(held) / (1024.0 * 1024.0);
    state.counters["full_scans_MiB"] = 9000.0 * sizeof(LOGGER_SAMPLE) / (1024.0 * 1024.0);
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
}
BENCHMARK(CatchUpThroughPopSample)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
