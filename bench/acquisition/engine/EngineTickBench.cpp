// The acquisition engine over 100 scripted instruments with 3000 channels at a
// 10 ms interval, for 10 s, with the frame's hand-over every 100 ms: the cost
// of one tick, how late scans reach the ring buffers after their interval
// boundary, the cost of the hand-over and the age of the newest scan it hands
// over, how long after the start the first scan comes, the boundaries of the
// wall clock from start to stop against the scans taken, and the memory the
// process holds. The worker tick is measured with FIFO instruments, the timer
// chain with polled ones. A guard ends a run whose memory passes its bound.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "model/CConditionInfoAll.h"
#include "support/BenchmarkMain.h"
#include "win/kernel/TickCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kInstruments = 100;
constexpr int kChannelsEach = 30;
constexpr int kIntervalMs = 10;
constexpr int kRunMs = 10000;
constexpr int kHandOverMs = 100;
// Far above what bounded queues need, far below what unbounded ones reach.
constexpr INT64 kResidentLimitBytes = 1LL << 30;

INT64 WallNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

INT64 WallMilliseconds()
{
    return WallNanoseconds() / 1000000;
}

INT64 ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<INT64>(resident) * sysconf(_SC_PAGESIZE);
}

// A FIFO instrument scans into its FIFO from the moment it is started, as a
// real one does; both kinds note when their reader first asks for data.
class BenchDriver : public CV4Logger {
public:
    explicit BenchDriver(bool fifo)
    {
        FifoMode = fifo ? 1 : 0;
        ChannelMax = kChannelsEach;
        Interval = kIntervalMs;
        LoggerType = 18;
    }
    bool Open() override { return true; }
    int CheckChannels(int* decimals) override
    {
        std::fill(decimals, decimals + kChannelsEach, 1);
        return kChannelsEach;
    }
    int StartFifo() override
    {
        const INT64 now = WallMilliseconds();
        m_nextMs = now - now % kIntervalMs + kIntervalMs;
        return CV4Logger::StartFifo();
    }
    int ReadSample(LOGGER_SAMPLE& sample) override
    {
        const INT64 now = WallMilliseconds();
        NoteFirstRead(now);
        Fill(sample, now);
        return 1;
    }
    int FetchFifo() override
    {
        const INT64 now = WallMilliseconds();
        NoteFirstRead(now);
        for (; m_nextMs <= now; m_nextMs += kIntervalMs)
            m_pending.push_back(m_nextMs);
        return static_cast<int>(m_pending.size());
    }
    int PopSample(LOGGER_SAMPLE& sample) override
    {
        if (m_pending.empty())
            return 0;
        Fill(sample, m_pending.front());
        m_pending.pop_front();
        return 1;
    }
    // Wall milliseconds of the reader's first read, 0 before it.
    INT64 FirstReadMs() const { return m_firstReadMs; }

private:
    void NoteFirstRead(INT64 now)
    {
        INT64 none = 0;
        m_firstReadMs.compare_exchange_strong(none, now);
    }
    void Fill(LOGGER_SAMPLE& sample, INT64 ms)
    {
        sample.time = static_cast<std::int32_t>(ms / 1000);
        sample.milliseconds = static_cast<std::int16_t>(ms % 1000);
        for (int channel = 0; channel < kChannelsEach; ++channel)
            sample.WriteValue(channel * 4, static_cast<std::int32_t>(ms + channel));
    }

    std::deque<INT64> m_pending;
    INT64 m_nextMs = 0;
    std::atomic<INT64> m_firstReadMs { 0 };
};

// Notes the tick's cost and the lateness, times and first arrival of the
// reference instrument's scans.
class MeasuredEngine : public CSamplingThread {
public:
    using CSamplingThread::CSamplingThread;

    int ReadAllDevices() override
    {
        const INT64 begin = win::MonotonicNanoseconds();
        const int result = CSamplingThread::ReadAllDevices();
        if (m_appended) {
            std::lock_guard<std::mutex> guard(m_lock);
            cost.push_back(win::MonotonicNanoseconds() - begin);
        }
        m_appended = false;
        return result;
    }
    // The timer tick asks this first for every instrument it takes.
    bool IsSimulation() override
    {
        if (!m_worker && m_tickBegin == 0)
            m_tickBegin = win::MonotonicNanoseconds();
        return CSamplingThread::IsSimulation();
    }
    int ApplyQueuedOutputs() override
    {
        if (!m_worker && m_tickBegin != 0 && m_appended) {
            std::lock_guard<std::mutex> guard(m_lock);
            cost.push_back(win::MonotonicNanoseconds() - m_tickBegin);
        }
        m_tickBegin = 0;
        if (!m_worker)
            m_appended = false;
        return 0;
    }
    bool AppendToRing(int index, CHeldSample&& sample) override
    {
        if (index == 0) {
            const INT64 stamp = sample.GetTime() * 1000LL + sample.GetMilliseconds();
            std::lock_guard<std::mutex> guard(m_lock);
            const INT64 now = WallNanoseconds();
            if (stamps.empty())
                firstArrivalMs = now / 1000000;
            lateness.push_back(now - stamp * 1000000LL);
            stamps.push_back(stamp);
            m_appended = true;
        }
        return CSamplingThread::AppendToRing(index, std::move(sample));
    }
    void SetWorker(bool worker) { m_worker = worker; }

    std::mutex m_lock;
    std::vector<INT64> cost;
    std::vector<INT64> lateness;
    std::vector<INT64> stamps;
    INT64 firstArrivalMs = 0;

private:
    INT64 m_tickBegin = 0;
    bool m_appended = false;
    bool m_worker = true;
};

void Report(benchmark::State& state, std::vector<INT64> values, const char* name)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const std::string prefix = name;
    state.counters[prefix + "_median_us"] = static_cast<double>(values[values.size() / 2]) / 1000.0;
    state.counters[prefix + "_p99_us"] = static_cast<double>(values[values.size() * 99 / 100]) / 1000.0;
    state.counters[prefix + "_max_us"] = static_cast<double>(values.back()) / 1000.0;
}

// Expected: every boundary of the wall clock from the start to the stop;
// taken: the distinct boundaries of that span the reference instrument's ring
// received, and those it received more than once.
void ReportScans(benchmark::State& state, std::vector<INT64> stamps, INT64 startMs, INT64 stopMs)
{
    std::sort(stamps.begin(), stamps.end());
    const auto repeated = stamps.end() - std::unique(stamps.begin(), stamps.end());
    stamps.resize(stamps.size() - static_cast<std::size_t>(repeated));
    const auto taken = std::count_if(
        stamps.begin(), stamps.end(), [&](INT64 stamp) { return stamp > startMs && stamp <= stopMs; });
    state.counters["scans_expected"] = static_cast<double>(stopMs / kIntervalMs - startMs / kIntervalMs);
    state.counters["scans_taken"] = static_cast<double>(taken);
    state.counters["scans_repeated"] = static_cast<double>(repeated);
}

// From the start: the reference reader's first read, the first scan in the
// reference ring, and that scan's boundary (below 0: before the start).
void ReportFirstScan(benchmark::State& state, const MeasuredEngine& engine, const BenchDriver& reference,
    INT64 startMs)
{
    if (reference.FirstReadMs() != 0)
        state.counters["first_read_ms"] = static_cast<double>(reference.FirstReadMs() - startMs);
    if (engine.stamps.empty())
        return;
    state.counters["first_scan_ms"] = static_cast<double>(engine.firstArrivalMs - startMs);
    state.counters["first_boundary_ms"] = static_cast<double>(engine.stamps.front() - startMs);
}

void DescribeChannels(CConditionInfoAll& condition)
{
    condition.EnsureCondition();
    condition.SetChannelCounts(kInstruments * kChannelsEach, 0);
    for (int position = 0; position < kInstruments * kChannelsEach; ++position) {
        condition.GetChannel(position)->DataType = kScanInt32;
        condition.GetChannel(position)->SetDecimals(1);
    }
    condition.GetCondition()->Interval = kIntervalMs;
}

void RunEngine(benchmark::State& state, bool fifo)
{
    for (auto _ : state) {
        CConditionInfoAll condition;
        DescribeChannels(condition);
        CAllLogger devices;
        std::vector<BenchDriver*> drivers;
        for (int index = 0; index < kInstruments; ++index) {
            auto* driver = new BenchDriver(fifo);
            driver->SetEntryNo(index);
            devices.AddLogger(driver);
            drivers.push_back(driver);
            condition.GetCondition()->RecorderChannelMax.push_back(kChannelsEach);
            condition.GetCondition()->RecorderType.push_back(18);
        }
        condition.GetCondition()->RecorderMax = kInstruments;
        MeasuredEngine engine(&condition);
        engine.SetWorker(fifo);
        engine.SetDeviceList(&devices);
        std::vector<int> decimals;
        if (engine.PrepareAcquisition(kInstruments, 0, kIntervalMs, decimals) < 0) {
            state.SkipWithError("the engine could not prepare");
            return;
        }
        const INT64 startMs = WallMilliseconds();
        if (engine.Start() == 0) {
            state.SkipWithError("the engine did not start");
            return;
        }
        INT64 peakResident = 0;
        INT64 handedOver = 0;
        bool failed = false;
        std::vector<CGetBuffer> scans;
        std::vector<INT64> handOverCost;
        std::vector<INT64> handOverAge;
        for (int elapsed = 0; elapsed < kRunMs && !failed; elapsed += kHandOverMs) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kHandOverMs));
            const INT64 begin = win::MonotonicNanoseconds();
            const int count = engine.GetNewScanCount();
            if (count < 0) {
                state.SkipWithError("the hand-over failed as late");
                failed = true;
            } else if (count > 0) {
                scans.clear();
                handedOver += engine.FetchScans(scans);
                handOverCost.push_back(win::MonotonicNanoseconds() - begin);
                if (!scans.empty())
                    handOverAge.push_back(WallNanoseconds() - scans.back().GetTimeMs() * 1000000LL);
            }
            peakResident = std::max(peakResident, ResidentBytes());
            if (peakResident > kResidentLimitBytes) {
                state.SkipWithError("resident memory passed its bound");
                failed = true;
            }
        }
        const INT64 stopMs = WallMilliseconds();
        engine.Stop();
        Report(state, engine.cost, "tick");
        Report(state, engine.lateness, "late");
        Report(state, handOverCost, "handover");
        Report(state, handOverAge, "handover_age");
        ReportScans(state, engine.stamps, startMs, stopMs);
        ReportFirstScan(state, engine, *drivers[0], startMs);
        int queuePeak = 0;
        INT64 readerDrops = 0;
        int ringPeak = 0;
        for (int index = 0; index < kInstruments; ++index) {
            queuePeak = std::max(queuePeak, drivers[index]->GetQueuePeak());
            readerDrops += drivers[index]->GetDroppedScanCount();
            ringPeak = std::max(ringPeak, engine.GetScanHandOver().GetPeak(index));
        }
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        state.counters["display_scans"] = static_cast<double>(handedOver);
        state.counters["missed_boundaries"] = static_cast<double>(engine.GetMissedBoundaryCount());
        state.counters["reader_queue_peak"] = queuePeak;
        state.counters["ring_peak"] = ringPeak;
        state.counters["dropped"] = static_cast<double>(readerDrops + engine.GetScanHandOver().GetDroppedCount());
        state.counters["rss_peak_MB"] = static_cast<double>(peakResident) / (1 << 20);
        state.counters["maxrss_process_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
}

void BM_WorkerTickFifoInstruments(benchmark::State& state)
{
    RunEngine(state, true);
}

void BM_TimerTickPolledInstruments(benchmark::State& state)
{
    RunEngine(state, false);
}

} // namespace

BENCHMARK(BM_WorkerTickFifoInstruments)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TimerTickPolledInstruments)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    return zmobench::RunInBenchmarkFolder(argc, argv);
}
