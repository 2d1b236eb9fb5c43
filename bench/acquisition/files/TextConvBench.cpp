// Conversion of recorded scans to comma-separated text: 100,000 records of
// 20 channels, and records of 3000 channels against a plain write of the same
// number of bytes (the closing commit to disk kept on both sides).

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CTextConvWriter.h"
#include "acquisition/files/CTextOutputFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "support/BenchmarkMain.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Times the conversion of a generated recording to a text file, then a plain write of as many
// bytes. The recording is built in an in-memory store before timing starts, and the writer pulls
// its records from there one index at a time. The size of the 3000-channel result passes through a
// global to the plain write, so the conversion has to run first.
constexpr int kStart = 1714532400;

// int32 channels with 2 decimals and varied values, one record a second.
struct Recording {
    Recording(int channels, int records)
    {
        condition.SetChannelCounts(channels, 0);
        for (int i = 0; i < channels; ++i) {
            condition.GetChannel(i)->DataType = 2;
            condition.GetChannel(i)->SetDecimals(2);
            condition.GetChannel(i)->SequenceChannelNo = i;
            options.Channels.push_back(i);
        }
        condition.GetCondition()->Interval = 1000;
        // The order matters: the buffer is made once the channels have their types and decimals,
        // and the store takes its record size from the buffer.
        scan = std::make_unique<CGetBuffer>(ScanChannelsOf(condition));
        store.Init(records, channels, 0, condition.GetChannelList(), scan->GetScanRecordSize());
        store.SetMaxRecords(records);
        for (int r = 0; r < records; ++r) {
            scan->SetTime(kStart + r, 0);
            // Values run from -250.00 to 749.99 in steps of 0.01. Record 1, channel 2 gives 7 + 26
            // = 33, hence 0.33 - 250 = -249.67.
            for (int c = 0; c < channels; ++c)
                scan->SetChannelValue(c, (r * 7 + c * 13) % 100000 / 100.0 - 250.0);
            store.AppendRecord(*scan);
        }
        options.StartTime = kStart;
        // One second past the last record, whose time is kStart + records - 1.
        options.EndTime = kStart + records;
    }

    // Bytes written.
    long long Convert(benchmark::State& state, const std::string& path)
    {
        CTextOutputFile output;
        output.Open(path);
        CTextConvWriter writer(condition, options, kStart);
        // Both record indexes are inclusive. The scan buffer that filled the store serves here as
        // the working record, so its contents are overwritten.
        if (!writer.Write(output, 0, store.GetRecordCount() - 1, *scan,
                [this](INT64 index, CGetBuffer& record) { return store.ReadRecord(index, record); }))
            state.SkipWithError("write failed");
        // Closing comes before the size is read, so that output still held in the buffer is
        // counted in the file.
        if (!output.Close())
            state.SkipWithError("close failed");
        return static_cast<long long>(std::filesystem::file_size(path));
    }

    CConditionInfoAll condition;
    TEXTCONV_OPTIONS options;
    std::unique_ptr<CGetBuffer> scan;
    CDataMem store;
};

// Set by the 3000-channel run of Convert and read by PlainWrite, which is registered later. If a
// filter leaves that run out, this stays 0 and PlainWrite writes nothing.
long long g_bytes3000 = 0;

void Convert(benchmark::State& state)
{
    const int channels = static_cast<int>(state.range(0));
    const int records = static_cast<int>(state.range(1));
    Recording recording(channels, records);
    const std::string path = zmobench::BenchmarkFolder() + "/convert.csv";
    long long bytes = 0;
    for (auto _ : state)
        bytes = recording.Convert(state, path);
    if (channels == 3000)
        g_bytes3000 = bytes;
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["rows/s"]
        = benchmark::Counter(static_cast<double>(state.iterations()) * records, benchmark::Counter::kIsRate);
    win::DeleteFile(path);
}
BENCHMARK(Convert)->Args({ 20, 100000 })->Args({ 3000, 1000 })->Unit(benchmark::kMillisecond);

// The same bytes as the 3000-channel conversion, in 1 MiB blocks.
void PlainWrite(benchmark::State& state)
{
    const std::string path = zmobench::BenchmarkFolder() + "/plain.csv";
    const std::string block(CTextOutputFile::kBufferSize, 'x');
    const long long bytes = g_bytes3000;
    for (auto _ : state) {
        win::File file;
        file.Open(path, win::FileAccess::Write, win::FileShare::DenyWrite, win::FileCreation::CreateAlways);
        // The last write is cut to what is left, while the count drops by a full block and may end
        // below 0. For two and a half blocks the writes are 1, 1 and 0.5 blocks.
        for (long long left = bytes; left > 0; left -= static_cast<long long>(block.size()))
            file.Write(block.data(), static_cast<std::size_t>(std::min<long long>(left, block.size())));
        file.Sync();
        file.Close();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    win::DeleteFile(path);
}
BENCHMARK(PlainWrite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
