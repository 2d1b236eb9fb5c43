#include "ScriptedDriver.h"
#include "support/ReleasedAtEnd.h"
#include "support/SteppedEngineClock.h"
#include "support/TestEnvironment.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CScanWatchdog.h"
#include "core/OperationLog.h"
#include "support/TestFiles.h"
#include "acquisition/files/ShmRecordRing.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "app/CSharedMemoryBlock.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

using zmotest::FastClock;
using zmotest::RecordingNotify;
using zmotest::ReleasedAtEnd;
using zmotest::ScriptedDriver;
using zmotest::SteppedEngineClock;
using zmotest::StepUntil;
using zmotest::WaitUntil;

namespace {

// An engine over scripted instruments, each with the condition's channel count.
struct Measurement {
    explicit Measurement(std::vector<std::pair<bool, int>> instruments, int intervalMs = 1000)
        : interval(intervalMs)
    {
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        for (const auto& [fifo, channels] : instruments) {
            auto* driver = new ScriptedDriver(fifo, channels, intervalMs);
            driver->SetEntryNo(devices.GetCount());
            drivers.push_back(driver);
            devices.AddLogger(driver);
            header->RecorderChannelMax.push_back(channels);
            header->RecorderType.push_back(18);
        }
        header->RecorderMax = static_cast<int>(instruments.size());
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
    }
    ~Measurement() { engine.Stop(); }

    int Buffered(int index) { return engine.GetScanHandOver().Buffered(index); }
    std::vector<LOGGER_SAMPLE> Take(int index) { return zmotest::TakeBuffered(engine, index); }

    int Prepare(INT64 startTime = 0)
    {
        return engine.PrepareAcquisition(devices.GetCount(), startTime, interval, decimals);
    }

    int interval;
    CConditionInfoAll condition;
    CAllLogger devices;
    std::vector<ScriptedDriver*> drivers;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

} // namespace

// The first instrument's open waits on its line until woken, as at a unit
// that never answers; the cancel comes from another thread.
TEST(CSamplingThread, ACancelWakesTheInstrumentBeingConnectedAndConnectsNoFurtherOne)
{
    Measurement m({ { true, 2 }, { true, 2 } });
    std::mutex lock;
    std::condition_variable changed;
    bool opening = false;
    bool woken = false;
    std::thread::id wakingThread;
    m.drivers[0]->refuseOpen = true;
    m.drivers[0]->onOpen = [&] {
        std::unique_lock guard(lock);
        opening = true;
        changed.notify_all();
        changed.wait(guard, [&] { return woken; });
    };
    m.drivers[0]->onWake = [&] {
        std::lock_guard guard(lock);
        woken = true;
        wakingThread = std::this_thread::get_id();
        changed.notify_all();
    };
    int result = 0;
    std::thread preparing([&] { result = m.Prepare(); });
    {
        std::unique_lock guard(lock);
        ASSERT_TRUE(changed.wait_for(guard, std::chrono::seconds(5), [&] { return opening; }));
    }
    m.engine.CancelPreparation();
    preparing.join();

    EXPECT_LT(result, 0);
    EXPECT_EQ(std::this_thread::get_id(), wakingThread) << "woken from the cancelling thread";
    EXPECT_EQ(0, m.drivers[1]->opens.load());
    EXPECT_EQ(1, CSamplingThread::FailedDeviceNo.load());
}

// A cancel whose instrument still connected stops the preparation before
// the next instrument and before any reader starts.
TEST(CSamplingThread, ACancelDuringASuccessfulConnectionFailsThePreparation)
{
    for (int last : { 0, 1 }) {
        SCOPED_TRACE(last);
        Measurement m({ { true, 2 }, { true, 2 } });
        m.drivers[last]->onOpen = [&m] { m.engine.CancelPreparation(); };

        EXPECT_EQ(-1, m.Prepare());
        EXPECT_EQ(last == 0 ? 0 : 1, m.drivers[1]->opens.load());
        for (ScriptedDriver* driver : m.drivers) {
            EXPECT_FALSE(driver->connected.load()) << "closed again";
            EXPECT_FALSE(driver->IsReaderRunning());
        }
    }
}

TEST(CSamplingThread, AFailingConnectionStepGivesItsCodeAndTextAndClosesTheInstruments)
{
    const struct {
        ScriptedDriver::Step step;
        int code;
        const char* text;
    } cases[] = {
        { ScriptedDriver::OpenStep, -1, "接続できません。" },
        { ScriptedDriver::Configuration, -2, "設定と実際の構成が違います。構成の取得または再構築して下さい" },
        { ScriptedDriver::Init, -9, "初期化送信に失敗しました。" },
        { ScriptedDriver::DoSettings, -6, "DO設定送信に失敗しました。" },
        { ScriptedDriver::AoSettings, -7, "AO設定送信に失敗しました。" },
        { ScriptedDriver::Prepare, -1, "準備に失敗しました。" },
        { ScriptedDriver::Channels, -8, "設定と実際のチャネル数が違います。レンジ情報を送信か受信して下さい。" },
    };
    for (const auto& c : cases) {
        FastClock clock(2026, 12, 15, 12, 0, 0);
        Measurement m({ { true, 4 }, { true, 4 } });
        m.drivers[1]->failing = c.step;
        EXPECT_EQ(m.Prepare(), c.code) << c.text;
        EXPECT_EQ(CSamplingThread::FailedDeviceNo, 2);
        const std::vector<std::string> shown = m.notify.Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], std::string("2 台目の初期化処理に失敗しました。\n\n") + c.text);
        EXPECT_FALSE(m.drivers[0]->connected) << c.text;
        EXPECT_FALSE(m.drivers[1]->connected) << c.text;
        EXPECT_FALSE(m.drivers[0]->IsReaderRunning());
    }
}

TEST(CSamplingThread, EveryInstrumentDetachedGivesMinusThreeAndConnectsNothing)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    Measurement m({ { true, 4 }, { false, 2 } });
    for (ScriptedDriver* driver : m.drivers)
        driver->SetEnabled(false);
    EXPECT_EQ(m.Prepare(), -3);
    EXPECT_EQ(m.notify.Shown(),
        std::vector<std::string> {
            "有効な測定器が見つかりませんでした。\n\n測定器チャネル数や、切り離しの設定を確認してください。" });
    EXPECT_EQ(m.drivers[0]->opens + m.drivers[1]->opens, 0);
}

TEST(CSamplingThread, AReaderThatCannotStartStopsTheStartedOnesAndClosesAll)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    Measurement m({ { true, 4 }, { true, 4 } });
    m.drivers[0]->failing = ScriptedDriver::Fifo;
    EXPECT_EQ(m.Prepare(), -2);
    EXPECT_EQ(CSamplingThread::FailedDeviceNo, 1);
    EXPECT_FALSE(m.drivers[1]->IsReaderRunning());
    EXPECT_FALSE(m.drivers[0]->connected);
    EXPECT_FALSE(m.drivers[1]->connected);
}

TEST(CSamplingThread, ADetachedInstrumentCountsItsUnskippedChannelsAndIsNotContacted)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    Measurement m({ { true, 4 }, { true, 3 } });
    m.drivers[1]->SetEnabled(false);
    ASSERT_EQ(m.Prepare(), 0);
    EXPECT_EQ(m.drivers[1]->opens, 0);
    EXPECT_TRUE(m.engine.IsDeviceLost(1));
    EXPECT_EQ(m.engine.GetDeviceChannelCount(0), 4);
    EXPECT_EQ(m.engine.GetTotalChannelCount(), 4 + 3);
    EXPECT_GE(m.decimals.size(), 7u);
    EXPECT_EQ(m.decimals[3], 1);
}

TEST(CSamplingThread, AStartTimePassedDuringThePreparationMovesToTheNextFullMinute)
{
    // At real speed, so that a slow preparation cannot pass the minute.
    FastClock clock(2026, 12, 15, 12, 34, 50, 1);
    Measurement m({ { true, 4 } });
    const INT64 start = clock.NowSeconds() + 2;
    m.drivers[0]->onOpen = [&clock] { clock.Step(6000); };
    ASSERT_EQ(m.Prepare(start), 0);
    const INT64 nextMinute = MakeTime64(2026, 12, 15, 12, 35, 0);
    EXPECT_EQ(m.engine.GetScheduledStartTime(), nextMinute);
    EXPECT_EQ(m.condition.StartTime, nextMinute);
    EXPECT_EQ(CSamplingThread::NextFullMinute(nextMinute - 4), nextMinute);
    EXPECT_EQ(CSamplingThread::NextFullMinute(nextMinute - 60), nextMinute);
}

TEST(CSamplingThread, APastStartTimeStartsAtOnceAndAFutureOneIsKept)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    Measurement m({ { true, 4 } });
    ASSERT_EQ(m.Prepare(clock.NowSeconds() - 100), 0);
    EXPECT_LE(m.engine.GetScheduledStartTime() - clock.NowSeconds(), 1);
    Measurement later({ { true, 4 } });
    const INT64 future = clock.NowSeconds() + 3600;
    ASSERT_EQ(later.Prepare(future), 0);
    EXPECT_EQ(later.engine.GetScheduledStartTime(), future);
}

TEST(CSamplingThread, PolledReadingFollowsTheIntervalAndTheReferenceInstrument)
{
    const struct {
        int interval;
        bool referenceFifo;
        BYTE polled;
    } cases[] = { { 1999, true, 0 }, { 2000, true, 1 }, { 100, false, 1 } };
    for (const auto& c : cases) {
        FastClock clock(2026, 12, 15, 12, 0, 0);
        Measurement m({ { c.referenceFifo, 4 }, { true, 2 } }, c.interval);
        ASSERT_EQ(m.Prepare(), 0);
        EXPECT_EQ(PolledSwitch.load(), c.polled) << c.interval;
    }
}

TEST(CSamplingThread, ALostInstrumentIsPostedAndItsReturnToo)
{
    // Slower than the others: at a hundred times real speed a busy machine
    // outlasts the stop's wait for the readers, which then outlive the test.
    FastClock clock(2026, 12, 15, 12, 0, 0, 10);
    Measurement m({ { true, 4 }, { true, 4 } }, 100);
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_NE(m.engine.Start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m.engine.GetScanCount() > 3; }));

    m.drivers[1]->broken = true;
    m.drivers[1]->refuseOpen = true;
    ASSERT_TRUE(m.notify.WaitFor(CSamplingNotify::kDeviceLost, 1));
    EXPECT_TRUE(m.engine.IsDeviceLost(1));
    EXPECT_EQ(m.engine.GetLostDeviceNo(), 2);
    EXPECT_EQ(m.engine.GetReferenceIndex(), 0);

    m.drivers[1]->broken = false;
    m.drivers[1]->refuseOpen = false;
    ASSERT_TRUE(m.notify.WaitFor(CSamplingNotify::kDeviceRestored, 1));
    EXPECT_FALSE(m.engine.IsDeviceLost(1));
    EXPECT_EQ(m.engine.GetLostDeviceNo(), 0);
    EXPECT_EQ(m.engine.GetEngineState(), 0);
}

// The second instrument goes on answering without error but hands over
// nothing the engine keeps: the engine takes it as lost, with the reason.
TEST(CSamplingThread, AnInstrumentThatHandsOverNothingNewForAMinuteIsTakenAsLostWithTheReason)
{
    struct StallCase {
        const char* name;
        bool fifo;
        INT64 unitClockOffsetMs;
        LPARAM reason;
    };
    const StallCase cases[] = {
        { "FIFO unit that delivers no more scans", true, 0, CScanWatchdog::kNoNewScans },
        { "polled unit that reads nothing new", false, 0, CScanWatchdog::kNoNewScans },
        { "FIFO unit whose clock was set three hours back", true, -3 * 3600 * 1000LL, CScanWatchdog::kClockFar },
    };
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        FastClock clock(2026, 12, 15, 12, 0, 0, 200);
        Measurement m({ { true, 4 }, { c.fifo, 2 } }, 100);
        m.engine.ScanWatchdog().SetRealSilenceMs(1000);
        ASSERT_EQ(m.Prepare(), 0);
        ASSERT_NE(m.engine.Start(), 0);
        // Its reader delivers before the fault begins: a reader that a busy
        // machine starts late is silence of another kind.
        ASSERT_TRUE(WaitUntil([&] { return m.engine.GetScanCount() > 3 && m.Buffered(1) > 0; }));
        if (c.unitClockOffsetMs != 0) {
            m.drivers[1]->unitClockOffsetMs = c.unitClockOffsetMs;
        } else {
            m.drivers[1]->frozen = true;
            m.drivers[1]->silent = true;
        }

        ASSERT_TRUE(m.notify.WaitFor(CSamplingNotify::kDeviceLost, 1, 20000));
        const std::vector<std::pair<UINT, WPARAM>> posts = m.notify.Posts();
        const std::vector<LPARAM> details = m.notify.Details();
        ASSERT_EQ(posts.size(), details.size());
        LPARAM reason = -1;
        for (std::size_t n = 0; n < posts.size() && reason < 0; ++n)
            if (posts[n] == std::make_pair(CSamplingNotify::kDeviceLost, WPARAM { 1 }))
                reason = details[n];
        EXPECT_EQ(c.reason, reason);
        EXPECT_TRUE(m.engine.IsDeviceLost(1) || m.notify.WaitFor(CSamplingNotify::kDeviceRestored, 1, 0))
            << "lost, unless its reader opened the line again since";
        m.engine.Stop();
    }
    const std::string log = ReadFileBytes(GetLogFilePath());
    EXPECT_NE(std::string::npos, log.find("2 台目のスキャン 2026/12/15 09:")) << "the dropped scan with its clock";
    EXPECT_NE(std::string::npos, log.find("より前のものとして捨てました(PCの時計 2026/12/15 12:"));
}

TEST(CSamplingThread, LosingTheReferenceMovesItAndLosingTheLastStopsTheEngine)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    Measurement m({ { true, 4 }, { true, 4 } }, 100);
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_NE(m.engine.Start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m.engine.GetScanCount() > 3; }));

    for (ScriptedDriver* driver : m.drivers)
        driver->refuseOpen = true;
    m.drivers[0]->broken = true;
    ASSERT_TRUE(m.notify.WaitFor(CSamplingNotify::kDeviceLost, 0));
    EXPECT_EQ(m.engine.GetReferenceIndex(), 1);
    EXPECT_EQ(m.engine.GetEngineState(), 0);
    const INT64 counted = m.engine.GetScanCount();
    ASSERT_TRUE(WaitUntil([&] { return m.engine.GetScanCount() > counted + 2; }));

    m.drivers[1]->broken = true;
    ASSERT_TRUE(m.notify.WaitFor(CSamplingNotify::kDeviceLost, 1));
    ASSERT_TRUE(WaitUntil([&] { return m.engine.GetEngineState() == -1; }));
    EXPECT_EQ(m.engine.GetReferenceIndex(), -1);
    EXPECT_EQ(CSamplingThread::FailedDeviceNo, 2);
}

// The worker and both readers follow the clock; steps of a quarter interval
// give passes without a new reference scan, and steps of two and a half
// intervals passes of two or three at once.
TEST(CSamplingThread, APolledInstrumentDeliversAsManyScansAsTheReference)
{
    constexpr int kThreads = 3;
    SteppedEngineClock clock(2026, 12, 15, 12, 0, 0);
    Measurement m({ { true, 4 }, { false, 2 } }, 100);
    ReleasedAtEnd released { clock };
    CSamplingThread& engine = m.engine;
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_NE(engine.Start(), 0);
    ASSERT_TRUE(StepUntil(clock, kThreads, 25, [&] { return engine.GetScanCount() > 20 && m.drivers[1]->reads > 0; }));
    engine.LockBuffers();
    m.Take(0);
    m.Take(1); // from here on the polled instrument has a latest scan
    const INT64 counted = engine.GetScanCount();
    engine.UnlockBuffers();
    for (const INT64 stepMs : { 25, 250 }) {
        SCOPED_TRACE(stepMs);
        const INT64 before = engine.GetScanCount();
        ASSERT_TRUE(StepUntil(clock, kThreads, stepMs, [&] { return engine.GetScanCount() > before + 20; }));
    }
    engine.LockBuffers();
    const int reference = m.Buffered(0);
    const int polled = m.Buffered(1);
    const std::vector<LOGGER_SAMPLE> scans = m.Take(0);
    const INT64 now = engine.GetScanCount();
    engine.UnlockBuffers();
    EXPECT_EQ(reference, polled);
    EXPECT_EQ(reference, now - counted);
    for (std::size_t n = 1; n < scans.size(); ++n)
        EXPECT_EQ(
            (scans[n].time * 1000LL + scans[n].milliseconds) - (scans[n - 1].time * 1000LL + scans[n - 1].milliseconds),
            100);
}

TEST(CSamplingThread, TheTimerTickStampsIntervalBoundariesAndWaitsForEveryFirstReading)
{
    FastClock clock(2026, 12, 15, 12, 0, 0, 50);
    Measurement m({ { false, 4 }, { false, 2 } }, 1000);
    CSamplingThread& engine = m.engine;
    m.drivers[1]->silent = true;
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_EQ(PolledSwitch.load(), 1);
    ASSERT_NE(engine.Start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 3 && m.drivers[0]->reads > 3; }));
    EXPECT_EQ(m.Buffered(0), 0) << "buffers stay empty until every instrument has read once";
    m.drivers[1]->silent = false;
    ASSERT_TRUE(WaitUntil([&] { return m.Buffered(0) > 2; }));
    engine.LockBuffers();
    EXPECT_EQ(m.Buffered(0), m.Buffered(1));
    engine.UnlockBuffers();
    engine.Stop();
}

TEST(CSamplingThread, TheTimerTickBuffersAlignedScansOnIntervalBoundaries)
{
    FastClock clock(2026, 12, 15, 12, 0, 0, 50);
    Measurement m({ { false, 4 }, { false, 2 } }, 1000);
    CSamplingThread& engine = m.engine;
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_NE(engine.Start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m.Buffered(0) > 4; }));
    engine.LockBuffers();
    const std::vector<LOGGER_SAMPLE> first = m.Take(0);
    const std::vector<LOGGER_SAMPLE> second = m.Take(1);
    engine.UnlockBuffers();
    engine.Stop();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t n = 0; n < first.size(); ++n) {
        EXPECT_EQ(first[n].milliseconds, 0);
        EXPECT_EQ(first[n].time, second[n].time);
        // A tick later than an interval skips that boundary.
        if (n > 0) {
            EXPECT_GE(first[n].time - first[n - 1].time, 1);
        }
    }
}

namespace {

struct OutputsPending : CSamplingThread {
    using CSamplingThread::CSamplingThread;
    ~OutputsPending() override { Stop(); }
    bool HasPendingOutputs() override { return forever || --pending > 0; }
    void ClearOutputs() override { ++cleared; }
    std::atomic<int> pending { 0 };
    std::atomic<int> cleared { 0 };
    bool forever = false;
};

} // namespace

TEST(CSamplingThread, StoppingDrainsQueuedOutputsWithinTheBound)
{
    for (const bool forever : { false, true }) {
        FastClock clock(2026, 12, 15, 12, 0, 0);
        Measurement m({ { true, 4 } }, 100);
        OutputsPending engine(&m.condition);
        engine.SetDeviceList(&m.devices);
        engine.SetNotify(&m.notify);
        ASSERT_EQ(engine.PrepareAcquisition(1, 0, 100, m.decimals), 0);
        ASSERT_NE(engine.Start(), 0);
        ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 2; }));
        engine.pending = 5;
        engine.forever = forever;
        const DWORD begin = clock.TickMilliseconds();
        engine.Stop();
        const DWORD waited = clock.TickMilliseconds() - begin;
        if (forever)
            EXPECT_GE(waited, CSamplingThread::kOutputDrainLimitMs);
        else
            EXPECT_LT(waited, CSamplingThread::kOutputDrainLimitMs / 2);
        EXPECT_LT(waited, CSamplingThread::kOutputDrainLimitMs + 60000);
        EXPECT_GE(engine.cleared, 1);
        EXPECT_FALSE(engine.IsTickActive());
        EXPECT_FALSE(m.drivers[0]->IsReaderRunning());
    }
}

namespace {

struct NoMemory : CSamplingThread {
    using CSamplingThread::CSamplingThread;
    ~NoMemory() override { Stop(); }
    bool AppendToRing(int index, CHeldSample&& sample) override
    {
        if (index == 0 && ++appended > 3)
            throw std::bad_alloc();
        return CSamplingThread::AppendToRing(index, std::move(sample));
    }
    int appended = 0;
};

} // namespace

TEST(CSamplingThread, ARingBufferThatCannotGrowStopsTheBuffering)
{
    for (const int interval : { 100, 2000 }) {
        SCOPED_TRACE(interval);
        SteppedEngineClock clock(2026, 12, 15, 12, 0, 0);
        Measurement m({ { true, 4 } }, interval);
        NoMemory engine(&m.condition);
        ReleasedAtEnd released { clock };
        engine.SetDeviceList(&m.devices);
        engine.SetNotify(&m.notify);
        ASSERT_EQ(engine.PrepareAcquisition(1, 0, interval, m.decimals), 0);
        ASSERT_NE(engine.Start(), 0);
        // The timer tick runs on the stepping thread: the reader alone sleeps.
        const int threads = PolledSwitch != 0 ? 1 : 2;
        ASSERT_TRUE(StepUntil(clock, threads, interval / 4, [&] { return engine.GetEngineState() == -1; }));
        const INT64 counted = engine.GetScanCount();
        for (int step = 0; step < 5; ++step) {
            clock.Step(interval);
            ASSERT_TRUE(clock.WaitUntilAsleep(threads));
        }
        EXPECT_EQ(engine.GetScanCount(), counted);
    }
}

TEST(CSamplingThread, AMonitorInstanceHandsOverWhatTheFirstInstancePublishesAfterItsPreparation)
{
    CConditionInfoAll condition;
    condition.EnsureCondition();
    condition.SetChannelCounts(1, 0);
    condition.GetChannel(0)->DataType = kScanInt32;
    condition.GetChannel(0)->SetDecimals(0);
    CGetBuffer published(ScanChannelsOf(condition));
    CSharedMemoryBlock block;
    std::string failure;
    ASSERT_TRUE(block.Create(zmotest::UniqueInstanceNumber(4), "", "", "", failure)) << failure;
    block.WriteMeasurementLayout(1'800'000'000, 1, 0, published.GetScanRecordSize());
    published.SetChannelValue(0, 5);
    ASSERT_TRUE(ShmAppendRecord(&block, published)) << "before the preparation: not handed over";

    CSamplingThread monitor(&condition);
    monitor.SetSharedMemory(&block);
    monitor.SetMonitorInstance(true);
    std::vector<int> decimals;
    EXPECT_EQ(monitor.PrepareAcquisition(0, 0, 1000, decimals), 0);
    EXPECT_EQ(monitor.GetNewScanCount(), 0);
    published.SetChannelValue(0, 6);
    ASSERT_TRUE(ShmAppendRecord(&block, published));
    EXPECT_EQ(monitor.GetNewScanCount(), 1);
    std::vector<CGetBuffer> scans;
    ASSERT_EQ(monitor.FetchScans(scans), 1);
    EXPECT_EQ(scans[0].GetChannelValue(0), 6.0);
    EXPECT_EQ(monitor.GetScanCount(), 1);
}
