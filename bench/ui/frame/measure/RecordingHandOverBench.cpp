// A recording measurement of 3000 channels (10 instruments of 300) at 10 ms,
// simulated: for every 100 ms hand-over, the time from the batch lying in the
// engine's rings to its ten records being in the data file, the data store and
// the shared ring, over 60 s of measurement. Beside it, in the same run, a
// plain write of the same bytes to a file plus their copy into two buffers.
// The clock does not pause, so only the work is timed.

#include "acquisition/engine/CSamplingThreadUser.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/CEnvironmentSettings.h"
#include "app/CSharedMemoryBlock.h"
#include "app/services/CVexa95App.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "support/BenchEnvironment.h"
#include "ui/frame/CZmoDoc.h"
#include "ui/frame/CZmoView.h"
#include "ui/frame/measure/CMainFrameExt.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/kernel/TickCount.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kInstruments = 10;
constexpr int kChannelsEach = 300;
constexpr int kIntervalMs = 10;
constexpr int kBatches = 600;

class NoPauseClock : public CAcquisitionClock {
public:
    explicit NoPauseClock(INT64 nowMs)
        : m_nowMs(nowMs)
    {
        Install(this);
    }
    ~NoPauseClock() override { Install(nullptr); }
    INT64 NowMilliseconds() override { return m_nowMs; }
    void Sleep(DWORD) override { }
    void Advance(INT64 milliseconds) { m_nowMs += milliseconds; }

private:
    INT64 m_nowMs;
};

class SimulatedDriver : public CV4Logger {
public:
    SimulatedDriver()
    {
        FifoMode = 1;
        ChannelMax = kChannelsEach;
        Interval = kIntervalMs;
        LoggerType = 18;
    }
};

CV4Logger* CreateSimulatedDriver()
{
    return new SimulatedDriver;
}

// The engine ticks when the benchmark says, on no thread of its own.
class ManualEngine : public CSamplingThreadUser {
public:
    INT64 Start() override { return 1; }
};

class BenchFrame : public CMainFrameExt {
public:
    BenchFrame()
    {
        auto owned = std::make_unique<ManualEngine>();
        engine = owned.get();
        ReplaceSamplingThread(std::move(owned));
        engine->SetSimulation(1, 0);
    }
    ManualEngine* engine = nullptr;

protected:
    std::string GetFrameClassName() const override
    {
        return CMainFrameExt::GetFrameClassName() + "-bench-" + std::to_string(getpid());
    }
};

void WriteCondition(const std::string& folder)
{
    CConditionInfoAll set;
    set.SetFolder(folder);
    set.EnsureCondition();
    set.SetChannelCounts(kInstruments * kChannelsEach, 0);
    CConditionInfo& header = *set.GetCondition();
    header.Interval = kIntervalMs;
    header.SaveInterval = kIntervalMs;
    static constexpr int kTypes[] = { kScanInt16, kScanInt32, kScanFloat, kScanWithStatus + kScanInt32 };
    for (int position = 0; position < kInstruments * kChannelsEach; ++position) {
        CDispChannelInfo* channel = set.GetChannel(position);
        channel->DataType = kTypes[position % 4];
        channel->SetDecimals(1);
        channel->Min = -100;
        channel->Max = 100;
    }
    for (int index = 0; index < kInstruments; ++index) {
        header.RecorderType.push_back(18);
        header.RecorderChannelMax.push_back(kChannelsEach);
    }
    header.RecorderMax = kInstruments;
    set.Save("Bench", nullptr);
}

struct Figures {
    double median;
    double p99;
    double max;
};

Figures Summarise(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return { samples[n / 2], samples[std::min(n - 1, n * 99 / 100)], samples.back() };
}

double Milliseconds(INT64 from, INT64 to)
{
    return static_cast<double>(to - from) / 1e6;
}

} // namespace

int main()
{
    const std::string folder = zmobench::PrepareBenchmarkFolder();
    if (folder.empty())
        return 1;

    CAcquisitionClock system;
    NoPauseClock clock(system.NowMilliseconds());
    WriteCondition(folder);
    int result = 0;
    {
        CVexa95App app;
        app.m_engineMode = 1;
        app.RegisterDeviceType(18, "SMARTDAC+", CreateSimulatedDriver);
        app.CreateModelObjects();
        app.Settings().DataPath = folder + "/data";
        win::CreateFolders(app.Settings().DataPath);
        std::string failure;
        app.SharedMemory().Create(
            static_cast<int>(getpid() % 100000) + 1, app.Settings().DataPath, folder, "", failure);
        app.AddDocTemplate(new win::CSingleDocTemplate(
            501, "ZelmoraMeasure\n\nSBD\nZelmora Files (*.sbd)\n.SBD\nZelmora.Document\nZelmora Document",
            [] { return new CZmoDoc; }, [] { return new BenchFrame; }, [] { return new CZmoView; }));
        app.OpenDocumentFile(nullptr);
        auto* frame = dynamic_cast<BenchFrame*>(app.m_pMainWnd);
        app.Settings().ActiveTitle = "Bench";
        app.MeasurementRun().UnattendedStart = TRUE;
        frame->StartMeasurement();
        if (!app.IsMeasuring()) {
            std::fprintf(stderr, "the measurement did not start\n");
            return 1;
        }
        const int recordSize = app.DisplayScan().GetScanRecordSize();
        const std::size_t batchBytes = static_cast<std::size_t>(recordSize) * 10;
        std::vector<BYTE> source(batchBytes, 0x5A);
        std::vector<BYTE> store(batchBytes * kBatches);
        std::vector<BYTE> ring(batchBytes);
        win::File plain;
        plain.Open(folder + "/plain.bin", win::FileAccess::ReadWrite, win::FileShare::DenyNone,
            win::FileCreation::CreateAlways);

        std::vector<double> handOver;
        std::vector<double> baseline;
        for (int batch = 0; batch < kBatches; ++batch) {
            frame->engine->ReadAllDevicesSimulated();
            clock.Advance(100);
            const INT64 start = win::MonotonicNanoseconds();
            frame->ProcessNewScans();
            const INT64 end = win::MonotonicNanoseconds();
            handOver.push_back(Milliseconds(start, end));

            const INT64 plainStart = win::MonotonicNanoseconds();
            plain.Write(source.data(), source.size());
            std::memcpy(store.data() + batchBytes * static_cast<std::size_t>(batch), source.data(), batchBytes);
            std::memcpy(ring.data(), source.data(), batchBytes);
            const INT64 plainEnd = win::MonotonicNanoseconds();
            baseline.push_back(Milliseconds(plainStart, plainEnd));
        }
        const INT64 records = app.MeasurementRun().WrittenRecordCount;
        const INT64 stored = app.GetDataStore()->GetRecordCount();
        frame->StopMeasurement();
        plain.Close();
        const Figures ours = Summarise(handOver);
        const Figures plainFigures = Summarise(baseline);
        std::printf("recording hand-over, %d channels at %d ms, %d batches (%d s), record %d bytes\n",
            kInstruments * kChannelsEach, kIntervalMs, kBatches, kBatches / 10, recordSize);
        std::printf(
            "records written %lld, stored %lld\n", static_cast<long long>(records), static_cast<long long>(stored));
        std::printf("hand-over  median %.3f ms  p99 %.3f ms  max %.3f ms\n", ours.median, ours.p99, ours.max);
        std::printf("plain      median %.3f ms  p99 %.3f ms  max %.3f ms\n", plainFigures.median, plainFigures.p99,
            plainFigures.max);
        std::printf(
            "ratio      median %.1f  p99 %.1f\n", ours.median / plainFigures.median, ours.p99 / plainFigures.p99);
        result = records == kBatches * 10 ? 0 : 2;
    }
    win::RemoveFolderTree(folder);
    return result;
}
