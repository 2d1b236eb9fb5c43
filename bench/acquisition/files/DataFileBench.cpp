// Recording 3000-channel scans to a data file against a plain sequential write
// of the same bytes (opening and the settings text left out, the closing
// commit to disk kept on both sides), the time search over a month of one-second records, a
// settings edit of a small and of a month-long file, and the data store's append and reads.

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfo.h"
#include "model/ScanChannels.h"
#include "support/BenchmarkMain.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Times the data file class and the in-memory store on generated scans. One scan buffer is built
// over a channel list and stamped again for each record, so in the searched recordings record i
// carries the time kStart + i and a search target can be computed instead of looked up. Benchmarks
// that need a file create it in the benchmark folder and delete it afterwards, while the store
// search uses one month-long store that is filled on first use.
constexpr int kStart = 1714532400;
constexpr int kRecordsPerPass = 2000;
// Slightly more than 30 days, which are 2592000 seconds.
constexpr int kMonthOfSeconds = 2600000;

// The returned list owns its channels. Channel i gets the sequence number i, so position and
// number agree.
DispChannelList MakeChannels(int count, int dataType)
{
    DispChannelList channels;
    for (int i = 0; i < count; ++i) {
        auto channel = std::make_unique<CDispChannelInfo>();
        channel->DataType = dataType;
        channel->SequenceChannelNo = i;
        channels.push_back(std::move(channel));
    }
    return channels;
}

std::unique_ptr<CConditionInfo> MakeCondition(int channels)
{
    auto condition = std::make_unique<CConditionInfo>();
    condition->ChannelMax = channels;
    return condition;
}

void AppendRecords(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels(3000, 2);
    const auto condition = MakeCondition(3000);
    CGetBuffer scan(ScanChannelsOf(channels));
    const std::string path = zmobench::BenchmarkFolder() + "/append.SBD";
    for (auto _ : state) {
        // Opening in create mode and closing happen with the timer paused, so neither counts
        // towards the cost of a pass.
        state.PauseTiming();
        CZmDataFile file;
        file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels);
        state.ResumeTiming();
        for (int i = 0; i < kRecordsPerPass; ++i) {
            // Only the time changes from record to record; the channel values stay as the buffer
            // was built.
            scan.SetTime(kStart + i, 0);
            if (file.AppendRecord(scan, CZmDataFile::kMarkReopened) <= 0)
                state.SkipWithError("append failed");
        }
        // Timed on purpose: it is the counterpart of the Sync call in PlainSequentialWrite. Moving
        // it below PauseTiming would make the comparison uneven.
        file.FlushHeader(TRUE);
        state.PauseTiming();
        file.Close();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * kRecordsPerPass * scan.GetScanRecordSize());
    win::DeleteFile(path);
}
BENCHMARK(AppendRecords)->Unit(benchmark::kMillisecond)->UseRealTime();

void PlainSequentialWrite(benchmark::State& state)
{
    // 12010 bytes, or 24020000 bytes for a pass of 2000 records. The comparison with AppendRecords
    // holds only while this equals the scan record size of 3000 channels of data type 2, so a
    // change to the channels there has to be repeated here.
    const int recordSize = 3000 * 4 + 10;
    std::vector<BYTE> record(static_cast<std::size_t>(recordSize), 1);
    const std::string path = zmobench::BenchmarkFolder() + "/plain.bin";
    for (auto _ : state) {
        state.PauseTiming();
        win::File file;
        file.Open(path, win::FileAccess::ReadWrite, win::FileShare::DenyNone, win::FileCreation::CreateAlways);
        state.ResumeTiming();
        for (int i = 0; i < kRecordsPerPass; ++i)
            if (!file.Write(record.data(), record.size()))
                state.SkipWithError("write failed");
        file.Sync();
    }
    state.SetBytesProcessed(state.iterations() * kRecordsPerPass * recordSize);
    win::DeleteFile(path);
}
BENCHMARK(PlainSequentialWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The record area is written in one piece; the search reads only record heads.
std::string RecordedFile(const DispChannelList& channels, int records, const std::string& name)
{
    const std::string path = zmobench::BenchmarkFolder() + "/" + name;
    const auto condition = MakeCondition(static_cast<int>(channels.size()));
    CZmDataFile file;
    file.Open(path, CZmDataFile::kModeCreate, condition.get(), &channels);
    CGetBuffer scan(ScanChannelsOf(channels));
    const int size = scan.GetScanRecordSize();
    // The whole record area is held in memory until it is written. The sizes are multiplied as
    // size_t because an int product would overflow at the month's 2600000 records once a record
    // reached 826 bytes.
    std::vector<BYTE> area(static_cast<std::size_t>(size) * static_cast<std::size_t>(records));
    for (int i = 0; i < records; ++i) {
        scan.SetTime(kStart + i, 0);
        scan.WriteRecord(area.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(size));
    }
    // The offset is taken while the file is still open, and the file is closed before the raw
    // handle opens the same path. The records then go in without passing through AppendRecord, so
    // callers open the returned path afresh to work with them.
    const int offset = file.GetDataOffset();
    file.Close();
    win::File raw;
    raw.Open(path, win::FileAccess::ReadWrite, win::FileShare::DenyNone, win::FileCreation::OpenExisting);
    raw.Seek(offset);
    raw.Write(area.data(), area.size());
    return path;
}

std::string MonthFile(const DispChannelList& channels)
{
    return RecordedFile(channels, kMonthOfSeconds, "month.SBD");
}

// A settings edit costs the settings, not the records: the same edits of a
// file of 10 records and of a month of one-second records, the title growing
// and shrinking in turn.
void UpdateSettingsOfFile(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels(4, 0);
    const std::string path = RecordedFile(channels, static_cast<int>(state.range(0)), "edit.SBD");
    CZmDataFile file;
    file.Open(path, 0);
    const auto condition = MakeCondition(4);
    // Starting from the file's own settings leaves the title as the only thing the loop changes.
    condition->CopyFrom(*file.GetCondition());
    int edit = 0;
    for (auto _ : state) {
        // The counter is raised first, so edit 1 writes 40 letters, edit 2 a single one, edit 3
        // again 40. The title's length thus changes by 39 characters from each edit to the next.
        condition->Title = ++edit % 2 ? std::string(40, 'L') : std::string("S");
        if (!file.UpdateSettings(condition.get(), nullptr, nullptr))
            state.SkipWithError("settings edit failed");
    }
    state.counters["records"] = static_cast<double>(file.GetRecordCount());
    state.counters["file MiB"] = static_cast<double>(file.GetFileSize()) / (1024.0 * 1024.0);
    file.Close();
    win::DeleteFile(path);
}
BENCHMARK(UpdateSettingsOfFile)->Arg(10)->Arg(kMonthOfSeconds)->Unit(benchmark::kMillisecond)->UseRealTime();

void FindRecordByTimeInFile(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels(4, 0);
    const std::string path = MonthFile(channels);
    CZmDataFile file;
    file.Open(path, CZmDataFile::kModeRead);
    int target = 0;
    for (auto _ : state) {
        // 7919 is prime and does not divide 2600000, so the targets visit every second of the
        // month before one repeats. They jump ahead by over two hours and wrap round: step 328
        // gives 2597432, step 329 gives 5351.
        target = (target + 7919) % kMonthOfSeconds;
        // Records were stamped with 0 as the second argument, so asking for 500 falls between two
        // of them and no record matches exactly.
        benchmark::DoNotOptimize(file.FindRecordByTime(kStart + target, 500));
    }
    file.Close();
    win::DeleteFile(path);
}
BENCHMARK(FindRecordByTimeInFile);

// The first call fills the store and later calls return the same one, so repeated runs of the
// search benchmark pay for the month once. The store has to be declared before the flag, whose
// initializer writes to it.
CDataMem& MonthStore()
{
    static CDataMem store;
    static const bool filled = [] {
        const DispChannelList channels = MakeChannels(4, 0);
        CGetBuffer scan(ScanChannelsOf(channels));
        store.Init(0, 4, 0, channels, scan.GetScanRecordSize());
        // The limit equals the number of records appended below, since the search picks its
        // targets from the whole month.
        store.SetMaxRecords(kMonthOfSeconds);
        for (int i = 0; i < kMonthOfSeconds; ++i) {
            scan.SetTime(kStart + i, 0);
            store.AppendRecord(scan);
        }
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    return store;
}

void FindRecordByTimeInStore(benchmark::State& state)
{
    CDataMem& store = MonthStore();
    int target = 0;
    for (auto _ : state) {
        target = (target + 7919) % kMonthOfSeconds;
        benchmark::DoNotOptimize(store.FindRecordByTime(kStart + target, 500));
    }
}
BENCHMARK(FindRecordByTimeInStore);

void StoreAppend(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels(3000, 2);
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem store;
    store.Init(0, 3000, 0, channels, scan.GetScanRecordSize());
    // The library chooses the iteration count, which can exceed 10000, so the figure can include
    // appends made after the store has reached this limit.
    store.SetMaxRecords(10000);
    int second = kStart;
    for (auto _ : state) {
        // Raised before use, so the first record is at kStart + 1 and times keep rising across
        // iterations.
        scan.SetTime(++second, 0);
        benchmark::DoNotOptimize(store.AppendRecord(scan));
    }
    state.SetBytesProcessed(state.iterations() * scan.GetScanRecordSize());
}
BENCHMARK(StoreAppend);

// A trend graph's pass: one channel over many records.
void StoreReadValues(benchmark::State& state)
{
    const DispChannelList channels = MakeChannels(3000, 2);
    CGetBuffer scan(ScanChannelsOf(channels));
    CDataMem store;
    store.Init(0, 3000, 0, channels, scan.GetScanRecordSize());
    for (int i = 0; i < 10000; ++i) {
        scan.SetTime(kStart + i, 0);
        // Only channel 1500, in the middle of the record, gets a changing value. The values
        // written run from 0 to 9999.
        scan.SetChannelValue(1500, i);
        store.AppendRecord(scan);
    }
    for (auto _ : state) {
        double sum = 0.0;
        for (INT64 i = 0; i < 10000; ++i)
            sum += store.GetValue(i, 1500);
        benchmark::DoNotOptimize(sum);
    }
    // An item is one value read, 10000 for each iteration, so the rate is in values and not in
    // records or bytes.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(StoreReadValues)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
