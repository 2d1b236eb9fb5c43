// Packing a display scan of 3000 channels into its data-file record and back,
// and the value access the display objects make.

#include "acquisition/record/CGetBuffer.h"
#include "model/ScanChannels.h"
#include "support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A mix as a large condition has it: 16- and 32-bit integers, floats, bits.
DispChannelList MakeChannels()
{
    // Cycled by i % 6, so neighbouring channels differ in type and 3000 channels hold 500 of each.
    static const int kTypes[] = { 0, 2, 4, 8, 30, 5 };
    DispChannelList channels;
    for (int i = 0; i < CGetBuffer::kMaxChannels; ++i) {
        auto channel = std::make_unique<CDispChannelInfo>();
        channel->DataType = kTypes[i % 6];
        channel->SequenceChannelNo = i;
        // Integer division puts 300 channels in a row on one logger: channels 0 to 299 on logger
        // 0, channel 2999 on logger 9.
        channel->LoggerNo = i / 300;
        channels.push_back(std::move(channel));
    }
    return channels;
}

void PackScan(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels();
    CGetBuffer scan(ScanChannelsOf(channels));
    for (int i = 0; i < scan.GetChannelCount(); ++i)
        scan.SetChannelValue(i, i * 0.25);
    // WriteRecord gets a bare pointer and no length, so the buffer must be as large as the scan
    // itself says its record is.
    std::vector<BYTE> record(static_cast<std::size_t>(scan.GetScanRecordSize()));
    for (auto _ : state) {
        scan.WriteRecord(record.data());
        // Makes the compiler treat the written bytes as read, so the packing cannot be dropped as
        // dead work.
        benchmark::ClobberMemory();
    }
    state.counters["record bytes"] = static_cast<double>(record.size());
}
BENCHMARK(PackScan);

void UnpackScan(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels();
    CGetBuffer scan(ScanChannelsOf(channels));
    std::vector<BYTE> record(static_cast<std::size_t>(scan.GetScanRecordSize()));
    // Packed once, untimed, by the same scan that reads it back, so record and layout match.
    scan.WriteRecord(record.data());
    for (auto _ : state) {
        benchmark::DoNotOptimize(scan.ReadRecord(record.data(), record.size()));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(UnpackScan);

void SetAndGetEveryChannel(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels();
    CGetBuffer scan(ScanChannelsOf(channels));
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < scan.GetChannelCount(); ++i) {
            scan.SetChannelValue(i, i * 0.25);
            // Summing uses each value read, and DoNotOptimize then keeps the sum, so the reads
            // stay in the loop.
            sum += scan.GetChannelValue(i);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(SetAndGetEveryChannel);

void AssignScan(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels();
    const CGetBuffer scan(ScanChannelsOf(channels));
    // Made outside the loop, so only the first Assign meets an empty buffer; later ones overwrite
    // a scan of the same layout.
    CGetBuffer copy;
    for (auto _ : state) {
        copy.Assign(scan);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(AssignScan);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
