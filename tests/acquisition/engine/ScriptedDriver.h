#pragma once
// Drivers for driving the acquisition engine in tests: a driver whose
// instrument is read by polling or through its FIFO, whose connection steps
// can be made to fail and whose reads can be broken and mended while it runs;
// a notify that keeps what the engine posts; a look into the engine's rings.

#include "acquisition/engine/CSamplingNotify.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"
#include "support/FastClock.h"
#include "support/ReleasedAtEnd.h"
#include "support/SteppedEngineClock.h"
#include "win/kernel/TickCount.h"

#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zmotest {

class ScriptedDriver : public CV4Logger {
public:
    enum Step { None, OpenStep, Configuration, Init, DoSettings, AoSettings, Prepare, Channels, Fifo };

    ScriptedDriver(bool fifo, int channels, int intervalMs = 1000)
    {
        FifoMode = fifo ? 1 : 0;
        ChannelMax = channels;
        Interval = intervalMs;
        LoggerType = 18;
    }

    bool Open() override
    {
        ++opens;
        if (onOpen)
            onOpen();
        if (failing == OpenStep || refuseOpen) {
            ErrorMessage = "接続できません。";
            return false;
        }
        connected = true;
        return true;
    }
    bool IsConnected() override { return connected; }
    void Close() override
    {
        ++closes;
        connected = false;
    }
    void WakeReader() override
    {
        if (onWake)
            onWake();
    }
    int CheckConfiguration() override { return failing == Configuration ? -2 : 0; }
    int SendInit(int) override { return failing == Init ? 1 : 0; }
    bool SendDoSettings() override { return failing != DoSettings; }
    bool SendAoSettings() override { return failing != AoSettings; }
    bool PrepareMeasurement() override
    {
        if (failing == Prepare)
            ErrorMessage = "準備に失敗しました。";
        return failing != Prepare;
    }
    int CheckChannels(int* decimals) override
    {
        if (failing == Channels)
            return -1;
        for (int channel = 0; channel < ChannelMax; ++channel)
            decimals[channel] = 1;
        return ChannelMax;
    }
    int StartFifo() override { return failing == Fifo ? -1 : 0; }
    int StopFifo() override { return 0; }

    int ReadSample(LOGGER_SAMPLE& sample) override
    {
        if (broken)
            return -1;
        if (silent)
            return 0;
        const INT64 now = CAcquisitionClock::Current().NowMilliseconds();
        Fill(sample, now);
        ++reads;
        return 1;
    }
    // One scan for every interval boundary passed since the last fetch;
    // frozen, none after those already made.
    int FetchFifo() override
    {
        if (broken)
            return -1;
        const INT64 now = CAcquisitionClock::Current().NowMilliseconds();
        if (m_nextMs == 0)
            m_nextMs = now - now % Interval + Interval;
        for (; m_nextMs <= now && !frozen; m_nextMs += Interval)
            m_pending.push_back(m_nextMs);
        fetchedUpTo = now;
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

    using CV4Logger::RunFlag;

    std::atomic<Step> failing { None };
    std::atomic<bool> refuseOpen { false };
    std::atomic<bool> broken { false };
    std::atomic<bool> silent { false };
    std::atomic<bool> connected { false };
    std::atomic<int> opens { 0 };
    std::atomic<int> closes { 0 };
    std::atomic<int> reads { 0 };
    std::atomic<bool> frozen { false };
    // How far the unit's clock is from the PC's: its scans carry that time.
    std::atomic<INT64> unitClockOffsetMs { 0 };
    // The clock's time at the last fetch, and the number of the last scan made.
    std::atomic<INT64> fetchedUpTo { 0 };
    std::atomic<std::int32_t> lastSequence { 0 };
    std::function<void()> onOpen;
    std::function<void()> onWake;

private:
    void Fill(LOGGER_SAMPLE& sample, INT64 ms)
    {
        ms += unitClockOffsetMs;
        sample.time = static_cast<std::int32_t>(ms / 1000);
        sample.milliseconds = static_cast<std::int16_t>(ms % 1000);
        sample.WriteValue(0, ++m_sequence);
        lastSequence = m_sequence;
    }

    std::deque<INT64> m_pending;
    INT64 m_nextMs = 0;
    std::int32_t m_sequence = 0;
};

// Keeps what the engine posts and shows, and lets a test wait for a post.
class RecordingNotify : public CSamplingNotify {
public:
    void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_posts.emplace_back(message, wParam);
        m_details.push_back(lParam);
        m_changed.notify_all();
    }
    void ShowMessage(const std::string& text) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_shown.push_back(text);
    }
    // Waits at most timeoutMs of real time.
    bool WaitFor(UINT message, WPARAM wParam, int timeoutMs = 5000)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
            for (const auto& post : m_posts)
                if (post.first == message && post.second == wParam)
                    return true;
            return false;
        });
    }
    std::vector<std::pair<UINT, WPARAM>> Posts()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_posts;
    }
    // The lParam of each post, in the order of Posts.
    std::vector<LPARAM> Details()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_details;
    }
    std::vector<std::string> Shown()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_shown;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::pair<UINT, WPARAM>> m_posts;
    std::vector<LPARAM> m_details;
    std::vector<std::string> m_shown;
};

// Takes what an instrument's ring holds now. Only that: a reader that goes on
// filling the ring faster than a loaded machine lets the test copy scans out
// would otherwise keep the test here for good.
inline std::vector<LOGGER_SAMPLE> TakeBuffered(CSamplingThread& engine, int index)
{
    CScanHandOver& handOver = engine.GetScanHandOver();
    std::vector<LOGGER_SAMPLE> scans(static_cast<std::size_t>(handOver.Buffered(index)));
    std::size_t taken = 0;
    while (taken < scans.size() && handOver.TakeOldest(index, scans[taken]))
        ++taken;
    scans.resize(taken);
    return scans;
}

// Waits at most timeoutMs of real time for a condition.
template <class Condition> bool WaitUntil(Condition condition, int timeoutMs = 5000)
{
    const INT64 deadline = win::MonotonicNanoseconds() + timeoutMs * 1000000LL;
    while (!condition()) {
        if (win::MonotonicNanoseconds() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace zmotest
