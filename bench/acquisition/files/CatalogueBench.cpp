// The catalogue of a folder of 2000 data files with 3000-channel settings
// texts: built from nothing (every file opened), updated against the stored
// catalogue (no file opened), and the packed form of the whole result.

#include "acquisition/files/CZmdTbl2Proc.h"
#include "acquisition/record/OwningBuffer.h"
#include "acquisition/record/PackedWriter.h"
#include "acquisition/record/SbdFormat.h"
#include "core/TextUtility.h"
#include "support/BenchmarkMain.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Times the catalogue processor over one folder of generated data files. The files are written
// once per process, by the first benchmark that asks for the folder and before its timing loop,
// and the other benchmarks reuse them. Each file is a header, a settings text and a run of
// fixed-size records, joined in memory and written in one go.
constexpr int kFiles = 2000;
constexpr int kChannels = 3000;
// With 3000 channels a record takes 12010 bytes, so 20 records come to 240200 bytes a file and the
// 2000 files need about 480 MB of disk, headers and settings texts not counted.
constexpr int kRecordSize = 10 + 4 * kChannels;
constexpr int kRecords = 20;

std::string SettingsText()
{
    std::string text = FormatText("[1.基本条件]\r\nTitle=Bench\r\nComment=one\x02\x03two\r\nChannelMax=%d\r\n"
                                  "CalcChannelMax=0\r\n",
        kChannels);
    // Section numbers start at 1 and are padded to four digits, so channel 7 gets _0007 and the
    // title CH7.
    for (int i = 1; i <= kChannels; ++i)
        text += FormatText("[3.チャネル設定_%04d]\r\nTitle=CH%d\r\nDataType=2\r\n", i, i);
    return text;
}

std::string DataFileBytes(const std::string& settings)
{
    SBD_HEADER header {};
    header.Version = kSbdVersion;
    // The records follow the header and the settings text without a gap, so this offset holds only
    // while the pieces are appended in that order and the header structure is kSbdHeaderSize bytes
    // long.
    header.DataOffset = kSbdHeaderSize + static_cast<int>(settings.size());
    header.RecordSize = kRecordSize;
    header.RecordCount = kRecords;
    SetSbdHeaderTime(header, 1714532400);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += settings;
    for (int i = 0; i < kRecords; ++i) {
        // Beyond the head, the record stays zero. Record times rise by one second from the
        // header's time.
        std::string record(kRecordSize, '\0');
        StoreSbdRecordHead(record.data(), SBD_RECORD_HEAD { 1714532400 + i, 0, 0 });
        bytes += record;
    }
    return bytes;
}

const std::string& BenchFolder()
{
    // The initializer of a static runs once, so the files are not written again when the library
    // calls a benchmark function repeatedly to settle its iteration count.
    static const std::string& folder = [] () -> const std::string& {
        const std::string& path = zmobench::BenchmarkFolder();
        const std::string bytes = DataFileBytes(SettingsText());
        for (int i = 0; i < kFiles; ++i)
            win::WriteFileAtomically(FormatText("%s/run%05d.SBD", path.c_str(), i), bytes);
        return path;
    }();
    return folder;
}

void BuildFromNothing(benchmark::State& state)
{
    const std::string& folder = BenchFolder();
    CZmdTbl2Proc processor;
    CZmdTbl2Proc::EntryList list;
    for (auto _ : state) {
        processor.BuildCatalogue(folder, list, {});
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["files"] = static_cast<double>(list.size());
}

void UpdateAgainstStoredCatalogue(benchmark::State& state)
{
    const std::string& folder = BenchFolder();
    CZmdTbl2Proc processor;
    CZmdTbl2Proc::EntryList list;
    const std::string catalogue = processor.GetCataloguePath(folder);
    // This untimed call goes first so that the timed ones start from a filled list and a stored
    // catalogue.
    processor.UpdateCatalogue(folder, list, catalogue, TRUE);
    for (auto _ : state) {
        processor.UpdateCatalogue(folder, list, catalogue, TRUE);
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["files"] = static_cast<double>(list.size());
}

void PackWholeResult(benchmark::State& state)
{
    CZmdTbl2Proc processor;
    CZmdTbl2Proc::EntryList list;
    processor.BuildCatalogue(BenchFolder(), list, {});
    // The block is sized once for the whole list. Each iteration starts a new writer at its
    // beginning and overwrites the same bytes, so allocating the block is not timed.
    std::vector<BYTE> block(static_cast<std::size_t>(PackedWriter::ListSize(list)));
    for (auto _ : state) {
        PackedWriter writer(block.data(), block.size());
        benchmark::DoNotOptimize(writer.WriteList(list));
    }
    state.counters["bytes"] = static_cast<double>(block.size());
}

} // namespace

BENCHMARK(BuildFromNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(UpdateAgainstStoredCatalogue)->Unit(benchmark::kMillisecond);
BENCHMARK(PackWholeResult)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
