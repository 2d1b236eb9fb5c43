// The simulated acquisition at 3000 channels and a 10 ms interval: one
// 100 ms batch is one simulated tick (ten scans of every instrument) followed
// by the main thread's count and hand-over of those scans as display scans.
// The clock does not pause, so only the work is timed. Memory per batch is
// what the rings and the display scans of one batch hold.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/CConditionInfoAll.h"
#include "support/BenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kInstruments = 10;
constexpr int kChannelsEach = 300;
constexpr int kIntervalMs = 10;
constexpr int kScansPerBatch = 10;

class NoPauseClock : public CAcquisitionClock {
public:
    NoPauseClock() { Install(this); }
    ~NoPauseClock() override { Install(nullptr); }
    void Sleep(DWORD) override { }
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

// Every fourth channel of each data type the instruments deliver most.
int ChannelType(int position)
{
    static constexpr int kTypes[] = { kScanInt16, kScanInt32, kScanFloat, kScanWithStatus + kScanInt32 };
    return kTypes[position % 4];
}

struct Pipeline {
    Pipeline()
    {
        condition.EnsureCondition();
        condition.SetChannelCounts(kInstruments * kChannelsEach, 0);
        CConditionInfo* header = condition.GetCondition();
        header->Interval = kIntervalMs;
        for (int position = 0; position < kInstruments * kChannelsEach; ++position) {
            CDispChannelInfo* channel = condition.GetChannel(position);
            channel->DataType = ChannelType(position);
            channel->SetDecimals(1);
            channel->Min = -100;
            channel->Max = 100;
        }
        for (int index = 0; index < kInstruments; ++index) {
            auto* driver = new SimulatedDriver;
            driver->SetEntryNo(index);
            devices.AddLogger(driver);
            header->RecorderChannelMax.push_back(kChannelsEach);
            header->RecorderType.push_back(18);
        }
        header->RecorderMax = kInstruments;
        engine.SetDeviceList(&devices);
        engine.SetSimulation(1, 0);
        std::vector<int> decimals;
        engine.PrepareAcquisition(kInstruments, 0, kIntervalMs, decimals);
        scans.reserve(kScansPerBatch);
    }

    NoPauseClock clock;
    CConditionInfoAll condition;
    CAllLogger devices;
    CSamplingThread engine { &condition };
    std::vector<CGetBuffer> scans;
};

void SimulatedBatch(benchmark::State& state)
{
    Pipeline pipeline;
    std::size_t handed = 0;
    for (auto _ : state) {
        pipeline.engine.ReadAllDevicesSimulated();
        pipeline.scans.clear();
        if (pipeline.engine.GetNewScanCount() > 0)
            pipeline.engine.FetchScans(pipeline.scans);
        handed += pipeline.scans.size();
        benchmark::DoNotOptimize(pipeline.scans.data());
    }
    state.counters["scans_per_batch"] = benchmark::Counter(static_cast<double>(handed) / state.iterations());
    state.counters["ring_bytes_per_batch"]
        = benchmark::Counter(static_cast<double>(kInstruments * kScansPerBatch * sizeof(LOGGER_SAMPLE)));
    state.counters["display_bytes_per_batch"]
        = benchmark::Counter(static_cast<double>(kScansPerBatch * sizeof(CGetBuffer)));
}
BENCHMARK(SimulatedBatch)->Unit(benchmark::kMillisecond);

// The main thread's share alone: count and hand-over of one batch.
void HandOverOnly(benchmark::State& state)
{
    Pipeline pipeline;
    for (auto _ : state) {
        state.PauseTiming();
        pipeline.engine.ReadAllDevicesSimulated();
        pipeline.scans.clear();
        state.ResumeTiming();
        if (pipeline.engine.GetNewScanCount() > 0)
            pipeline.engine.FetchScans(pipeline.scans);
        benchmark::DoNotOptimize(pipeline.scans.data());
    }
}
BENCHMARK(HandOverOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
