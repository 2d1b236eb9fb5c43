// The acquisition engine over 100 scripted instruments with 3000 channels at a
// 10 ms interval, for 10 s: the cost of one tick and how late scans reach the
// ring buffers after their interval boundary. The worker tick is measured
// with FIFO instruments, the timer chain with polled ones.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "model/CConditionInfoAll.h"
#include "win/kernel/TickCount.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

namespace {

constexpr int kInstruments = 100;
constexpr int kChannelsEach = 30;
constexpr int kIntervalMs = 10;
constexpr int kRunMs = 10000;

INT64 WallNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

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
    int ReadSample(LOGGER_SAMPLE& sample) override
    {
        Fill(sample, WallNanoseconds() / 1000000);
        return 1;
    }
    int FetchFifo() override
    {
        const INT64 now = WallNanoseconds() / 1000000;
        if (m_nextMs == 0)
            m_nextMs = now - now % kIntervalMs + kIntervalMs;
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

private:
    void Fill(LOGGER_SAMPLE& sample, INT64 ms)
    {
        sample.time = static_cast<std::int32_t>(ms / 1000);
        sample.milliseconds = static_cast<std::int16_t>(ms % 1000);
        for (int channel = 0; channel < kChannelsEach; ++channel)
            sample.WriteValue(channel * 4, static_cast<std::int32_t>(ms + channel));
    }

    std::deque<INT64> m_pending;
    INT64 m_nextMs = 0;
};

// Notes the tick's cost and the lateness of the reference instrument's scans.
class MeasuredEngine : public CSamplingThread {
public:
    using CSamplingThread::CSamplingThread;

    int ReadAllDevices() override
    {
        const INT64 begin = win::MonotonicNanoseconds();
        const int result = CSamplingThread::ReadAllDevices();
        if (m_tickBegin != 0)
            cost.push_back(win::MonotonicNanoseconds() - begin);
        m_tickBegin = 0;
        return result;
    }
    int ApplyQueuedOutputs() override
    {
        if (m_worker)
            return 0;
        if (m_tickBegin != 0)
            cost.push_back(win::MonotonicNanoseconds() - m_tickBegin);
        m_tickBegin = 0;
        return 0;
    }
    void AppendToRing(int index, const LOGGER_SAMPLE& sample) override
    {
        if (index == 0) {
            if (m_tickBegin == 0)
                m_tickBegin = win::MonotonicNanoseconds();
            lateness.push_back(WallNanoseconds() - (sample.time * 1000LL + sample.milliseconds) * 1000000LL);
        }
        CSamplingThread::AppendToRing(index, sample);
    }
    // What the frame's hand-over does every 100 ms.
    void Drain() { GetScanHandOver().ClearRings(); }
    void SetWorker(bool worker) { m_worker = worker; }

    std::vector<INT64> cost;
    std::vector<INT64> lateness;

private:
    INT64 m_tickBegin = 0;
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
}

void RunEngine(benchmark::State& state, bool fifo)
{
    for (auto _ : state) {
        CConditionInfoAll condition;
        condition.EnsureCondition();
        CAllLogger devices;
        for (int index = 0; index < kInstruments; ++index) {
            auto* driver = new BenchDriver(fifo);
            driver->SetEntryNo(index);
            devices.AddLogger(driver);
            condition.GetCondition()->RecorderChannelMax.push_back(kChannelsEach);
        }
        MeasuredEngine engine(&condition);
        engine.SetWorker(fifo);
        engine.SetDeviceList(&devices);
        std::vector<int> decimals;
        if (engine.PrepareAcquisition(kInstruments, 0, kIntervalMs, decimals) < 0 || engine.Start() == 0) {
            state.SkipWithError("the engine did not start");
            return;
        }
        for (int elapsed = 0; elapsed < kRunMs; elapsed += 100) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            engine.Drain();
        }
        engine.Stop();
        Report(state, engine.cost, "tick");
        Report(state, engine.lateness, "late");
        state.counters["scans"] = static_cast<double>(engine.lateness.size());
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

BENCHMARK(BM_WorkerTickFifoInstruments)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimerTickPolledInstruments)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
