#pragma once
// Drivers and a clock for driving the acquisition engine in tests: a driver
// whose instrument is read by polling or through its FIFO, whose connection
// steps can be made to fail and whose reads can be broken and mended while it
// runs; a clock that runs faster than real time and can be stepped; a look
// into the engine's rings.

#include "acquisition/engine/CSamplingNotify.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"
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

class FastClock : public CAcquisitionClock {
public:
    // Local calendar time where the clock starts, and how much faster than
    // real time it runs.
    FastClock(int year, int month, int day, int hour, int minute, int second, int speed = 100)
        : m_speed(speed)
        , m_startNs(win::MonotonicNanoseconds())
        , m_baseMs(MakeTime64(year, month, day, hour, minute, second) * 1000)
    {
        CAcquisitionClock::Install(this);
    }
    ~FastClock() override { CAcquisitionClock::Install(nullptr); }

    INT64 NowMilliseconds() override { return m_baseMs + Elapsed() + m_offsetMs; }
    DWORD TickMilliseconds() override { return static_cast<DWORD>(Elapsed()); }
    void Sleep(DWORD milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 1000LL / m_speed));
    }
    void Step(INT64 milliseconds) { m_offsetMs += milliseconds; }

private:
    INT64 Elapsed() const { return (win::MonotonicNanoseconds() - m_startNs) * m_speed / 1000000; }

    const int m_speed;
    const INT64 m_startNs;
    const INT64 m_baseMs;
    std::atomic<INT64> m_offsetMs { 0 };
};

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
    // One scan for every interval boundary passed since the last fetch.
    int FetchFifo() override
    {
        if (broken)
            return -1;
        const INT64 now = CAcquisitionClock::Current().NowMilliseconds();
        if (m_nextMs == 0)
            m_nextMs = now - now % Interval + Interval;
        for (; m_nextMs <= now; m_nextMs += Interval)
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

    using CV4Logger::RunFlag;

    std::atomic<Step> failing { None };
    std::atomic<bool> refuseOpen { false };
    std::atomic<bool> broken { false };
    std::atomic<bool> silent { false };
    std::atomic<bool> connected { false };
    std::atomic<int> opens { 0 };
    std::atomic<int> closes { 0 };
    std::atomic<int> reads { 0 };
    std::function<void()> onOpen;

private:
    void Fill(LOGGER_SAMPLE& sample, INT64 ms)
    {
        sample.time = static_cast<std::int32_t>(ms / 1000);
        sample.milliseconds = static_cast<std::int16_t>(ms % 1000);
        sample.WriteValue(0, ++m_sequence);
    }

    std::deque<INT64> m_pending;
    INT64 m_nextMs = 0;
    std::int32_t m_sequence = 0;
};

// Keeps what the engine posts and shows, and lets a test wait for a post.
class RecordingNotify : public CSamplingNotify {
public:
    void PostToMainWindow(UINT message, WPARAM wParam, LPARAM) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_posts.emplace_back(message, wParam);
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
    std::vector<std::string> Shown()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_shown;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::pair<UINT, WPARAM>> m_posts;
    std::vector<std::string> m_shown;
};

// Empties an instrument's ring and answers what it held.
inline std::vector<LOGGER_SAMPLE> TakeBuffered(CSamplingThread& engine, int index)
{
    std::vector<LOGGER_SAMPLE> scans;
    LOGGER_SAMPLE scan;
    while (engine.GetScanHandOver().TakeOldest(index, scan))
        scans.push_back(scan);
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
