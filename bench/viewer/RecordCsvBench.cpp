// The CSV export of loaded records: a million records of ten channels
// written by the viewer's writer (each record read into a scan, date and
// time, status marks, values with their decimals), against a plain loop of
// snprintf and fwrite of the same texts from the same values in the same run.

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CDispChannelInfo.h"
#include "model/ScanChannels.h"
#include "support/BenchmarkMain.h"
#include "viewer/RecordCsvWriter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>

namespace {

constexpr int kChannels = 10;
constexpr INT64 kRecords = 1000000;
constexpr int kStepMs = 100;
constexpr INT64 kStart = 1714532400;

struct Records {
    Records()
    {
        condition.SetChannelCounts(kChannels, 0);
        condition.EnsureCondition();
        condition.GetCondition()->Interval = kStepMs;
        condition.FileStartTime = kStart;
        for (int c = 0; c < kChannels; ++c) {
            CDispChannelInfo& channel = *condition.GetChannel(c);
            channel.Title = "Channel" + std::to_string(c + 1);
            channel.TagNo = "T" + std::to_string(c + 1);
            channel.DispUnit = "degC";
            channel.DataType = kScanFloat;
            channel.SetDecimals(1);
            channel.SequenceChannelNo = c;
        }
        CGetBuffer scan(ScanChannelsOf(condition));
        store.Init(0, kChannels, 0, condition.GetChannelList(), scan.GetScanRecordSize());
        store.Reserve(kRecords);
        for (INT64 record = 0; record < kRecords; ++record) {
            scan.SetTimeMs(kStart * 1000 + record * kStepMs);
            for (int c = 0; c < kChannels; ++c)
                scan.SetChannelValue(c, 50 + 40 * std::sin(static_cast<double>(record) / 5000.0 + c));
            store.AppendRecord(scan);
        }
    }

    CConditionInfoAll condition;
    CDataMem store;
};

Records& TheRecords()
{
    static Records records;
    return records;
}

std::string OutputPath()
{
    return zmobench::BenchmarkFolder() + "/export.csv";
}

void BM_ExportRecordsAsCsv(benchmark::State& state)
{
    Records& records = TheRecords();
    for (auto _ : state) {
        std::FILE* file = std::fopen(OutputPath().c_str(), "wb");
        if (file == nullptr) {
            state.SkipWithError("the output cannot be made");
            return;
        }
        RecordCsvWriter writer(records.condition, records.store, false);
        writer.Write(file, 0, kRecords - 1);
        std::fclose(file);
    }
    state.counters["records"] = static_cast<double>(kRecords);
}
BENCHMARK(BM_ExportRecordsAsCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

// The same lines, each formatted with snprintf and written with fwrite.
void BM_PlainSnprintfLoop(benchmark::State& state)
{
    Records& records = TheRecords();
    CDataMem& store = records.store;
    for (auto _ : state) {
        std::FILE* file = std::fopen(OutputPath().c_str(), "wb");
        if (file == nullptr) {
            state.SkipWithError("the output cannot be made");
            return;
        }
        char line[512];
        for (INT64 record = 0; record < kRecords; ++record) {
            int milliseconds = 0;
            const std::tm local = LocalTimeOf(store.GetRecordTime(record, &milliseconds));
            int length = std::snprintf(line, sizeof line, "%d/%d/%d,%d:%d:%d.%03d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, milliseconds);
            for (int c = 0; c < kChannels; ++c)
                length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), ",%.*f", 1,
                    store.GetValue(record, c));
            length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length), "\r\n");
            std::fwrite(line, 1, static_cast<std::size_t>(length), file);
        }
        std::fclose(file);
    }
}
BENCHMARK(BM_PlainSnprintfLoop)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
