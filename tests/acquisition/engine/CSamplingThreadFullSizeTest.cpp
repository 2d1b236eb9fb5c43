#include "ScriptedDriver.h"
#include "support/LogText.h"
#include "support/ReleasedAtEnd.h"
#include "support/SteppedEngineClock.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

using zmotest::ReleasedAtEnd;
using zmotest::ScriptedDriver;
using zmotest::SteppedEngineClock;
using zmotest::WaitUntil;

namespace {

// An engine whose worker thread a test can step in lock with the clock, and
// which can be made to take nothing once the measurement has begun.
struct SteppedEngine : CSamplingThread {
    using CSamplingThread::CSamplingThread;
    ~SteppedEngine() override { Stop(); }
    int ReadAllDevices() override
    {
        if (!hasWorker) {
            worker = std::this_thread::get_id();
            hasWorker = true;
        }
        if (stalled && HasBegun())
            return 0;
        return CSamplingThread::ReadAllDevices();
    }
    std::atomic<bool> stalled { false };
    std::atomic<bool> hasWorker { false };
    std::thread::id worker;
};

// Instruments of one kind with the same channel count.
struct Instruments {
    Instruments(int count, bool fifo, int channels, int intervalMs)
        : interval(intervalMs)
    {
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        for (int index = 0; index < count; ++index) {
            auto* driver = new ScriptedDriver(fifo, channels, intervalMs);
            driver->SetEntryNo(index);
            drivers.push_back(driver);
            devices.AddLogger(driver);
            header->RecorderChannelMax.push_back(channels);
            header->RecorderType.push_back(18);
        }
        header->RecorderMax = count;
        engine.SetDeviceList(&devices);
    }
    int Prepare() { return engine.PrepareAcquisition(devices.GetCount(), 0, interval, decimals); }
    // Steps the clock and lets the worker do what the step woke it for.
    bool StepWorker(SteppedEngineClock& clock, INT64 milliseconds)
    {
        clock.Step(milliseconds);
        return clock.WaitUntilAsleep(engine.worker);
    }

    int interval;
    CConditionInfoAll condition;
    CAllLogger devices;
    std::vector<ScriptedDriver*> drivers;
    std::vector<int> decimals;
    SteppedEngine engine { &condition };
};

std::int32_t SequenceOf(const LOGGER_SAMPLE& scan)
{
    std::int32_t sequence = 0;
    scan.ReadValue(0, sequence);
    return sequence;
}

INT64 MillisecondsOf(const LOGGER_SAMPLE& scan)
{
    return scan.time * 1000LL + scan.milliseconds;
}

int CountInLog(const std::string& text)
{
    const std::string log = ReadFileBytes(zmotest::TestFolder() + "/Log.txt");
    int count = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size()))
        ++count;
    return count;
}

} // namespace

TEST(CSamplingThread, AHundredFifoInstrumentsOfThirtyChannelsHandEveryScanToTheirRingsOnce)
{
    constexpr int kCount = 100;
    constexpr int kInterval = 10;
    SteppedEngineClock clock(2026, 12, 15, 12, 0, 0);
    Instruments m(kCount, true, 30, kInterval);
    ReleasedAtEnd released { clock };
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_NE(m.engine.Start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m.engine.hasWorker.load(); }));
    ASSERT_TRUE(clock.WaitUntilAsleep(kCount + 1)) << "the readers and the worker wait for the clock";

    std::vector<std::int32_t> lastSequence(kCount, 0);
    std::vector<INT64> lastTime(kCount, 0);
    std::vector<int> taken(kCount, 0);
    // What the frame's hand-over does every 100 ms, checking that each ring
    // goes on from its last scan by one scan and one interval.
    auto drain = [&] {
        m.engine.LockBuffers();
        for (int index = 0; index < kCount; ++index) {
            for (const LOGGER_SAMPLE& scan : zmotest::TakeBuffered(m.engine, index)) {
                if (lastSequence[index] != 0) {
                    ASSERT_EQ(SequenceOf(scan), lastSequence[index] + 1) << index;
                    ASSERT_EQ(MillisecondsOf(scan), lastTime[index] + kInterval) << index;
                }
                lastSequence[index] = SequenceOf(scan);
                lastTime[index] = MillisecondsOf(scan);
                ++taken[index];
            }
        }
        m.engine.UnlockBuffers();
    };
    for (int step = 1; step <= 400; ++step) {
        ASSERT_TRUE(m.StepWorker(clock, kInterval)) << step;
        if (step % 10 == 0)
            drain();
    }
    for (ScriptedDriver* driver : m.drivers)
        driver->frozen = true;
    auto allTaken = [&] {
        for (int index = 0; index < kCount; ++index)
            if (lastSequence[index] != m.drivers[index]->lastSequence)
                return false;
        return true;
    };
    for (int step = 0; step < 200 && !allTaken(); ++step) {
        ASSERT_TRUE(m.StepWorker(clock, kInterval));
        drain();
    }
    ASSERT_TRUE(allTaken());

    const int bound = CScanHandOver::kRingBound;
    for (int index = 0; index < kCount; ++index) {
        EXPECT_GE(taken[index], 250) << index;
        EXPECT_EQ(taken[index], lastSequence[index]) << "every scan the instrument made reached its ring";
        EXPECT_LT(m.engine.GetScanHandOver().GetPeak(index), bound) << index;
        EXPECT_LT(m.drivers[index]->GetQueuePeak(), CV4Logger::ScanQueueBound()) << index;
        EXPECT_EQ(m.drivers[index]->GetDroppedScanCount(), 0) << index;
    }
    EXPECT_EQ(m.engine.GetScanHandOver().GetDroppedCount(), 0);
    EXPECT_EQ(m.engine.GetNewScanCount(), 0);
}

TEST(CSamplingThread, AReaderThatOutrunsTheWorkerStopsAtItsBoundAndTheCountFailsAsLate)
{
    const zmotest::OwnLogFile ownLog;
    constexpr int kInterval = 10;
    SteppedEngineClock clock(2026, 12, 15, 12, 0, 0);
    Instruments m(2, true, 30, kInterval);
    ReleasedAtEnd released { clock };
    m.engine.stalled = true;
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_NE(m.engine.Start(), 0);
    ASSERT_TRUE(WaitUntil([&] { return m.engine.hasWorker.load(); }));

    const int bound = CV4Logger::ScanQueueBound();
    auto allDropping = [&] {
        for (ScriptedDriver* driver : m.drivers)
            if (driver->GetDroppedScanCount() == 0)
                return false;
        return true;
    };
    // A second of scans a step, each taken by the readers before the next.
    for (int step = 0; step < 2 * bound / 100 && !allDropping(); ++step) {
        ASSERT_TRUE(clock.WaitUntilAsleep(3));
        clock.Step(1000);
        const INT64 now = clock.NowMilliseconds();
        ASSERT_TRUE(WaitUntil([&] {
            for (ScriptedDriver* driver : m.drivers)
                if (driver->fetchedUpTo < now)
                    return false;
            return true;
        }));
    }
    ASSERT_TRUE(allDropping());
    for (ScriptedDriver* driver : m.drivers) {
        EXPECT_EQ(driver->GetQueuePeak(), bound);
        EXPECT_GT(driver->lastSequence, bound);
    }
    EXPECT_EQ(CountInLog("1 台目のスキャンキューが上限 10000 に達しました。以後のスキャンを捨てます"), 1);
    EXPECT_EQ(CountInLog("2 台目のスキャンキューが上限 10000 に達しました。以後のスキャンを捨てます"), 1);
    EXPECT_EQ(m.engine.GetNewScanCount(), -1);
    EXPECT_EQ(CountInLog("データの処理時間（リアルタイム演算等）がデータ収集間隔を超えています。"), 1);
}

TEST(CSamplingThread, TheTimerTickIsArmedAtEachBoundaryAndALateOneTakesEveryBoundaryItPassed)
{
    constexpr int kInterval = 10;
    SteppedEngineClock clock(2026, 12, 15, 12, 0, 0);
    Instruments m(2, false, 4, kInterval);
    ReleasedAtEnd released { clock };
    ASSERT_EQ(m.Prepare(), 0);
    ASSERT_EQ(PolledSwitch.load(), 1);
    ASSERT_NE(m.engine.Start(), 0);
    // The readers read first after a second, and then at every step.
    for (int step = 0; step < 101; ++step) {
        ASSERT_TRUE(clock.WaitUntilAsleep(2));
        clock.Step(kInterval);
    }
    ASSERT_TRUE(clock.WaitUntilAsleep(2));
    LOGGER_SAMPLE latest;
    for (ScriptedDriver* driver : m.drivers)
        ASSERT_EQ(driver->TakeSample(latest), 1);
    clock.Step(kInterval);
    m.engine.LockBuffers();
    zmotest::TakeBuffered(m.engine, 0);
    zmotest::TakeBuffered(m.engine, 1);
    m.engine.UnlockBuffers();
    const INT64 first = clock.LastArmedAt();
    ASSERT_EQ(first % kInterval, 0);

    const int armed = clock.ArmedCount();
    for (int step = 0; step < 20; ++step)
        clock.Step(kInterval);
    EXPECT_EQ(clock.ArmedCount(), armed + 20) << "one event a boundary, none in between";
    EXPECT_EQ(m.engine.GetMissedBoundaryCount(), 0);
    clock.Step(3 * kInterval + 5);
    EXPECT_EQ(clock.ArmedCount(), armed + 21);
    EXPECT_EQ(m.engine.GetMissedBoundaryCount(), 2);
    EXPECT_EQ(clock.LastArmedAt(), first + 23 * kInterval);

    m.engine.LockBuffers();
    const std::vector<LOGGER_SAMPLE> reference = zmotest::TakeBuffered(m.engine, 0);
    const std::vector<LOGGER_SAMPLE> other = zmotest::TakeBuffered(m.engine, 1);
    m.engine.UnlockBuffers();
    ASSERT_EQ(reference.size(), 23u);
    ASSERT_EQ(other.size(), 23u);
    for (std::size_t n = 0; n < reference.size(); ++n) {
        EXPECT_EQ(MillisecondsOf(reference[n]), first + static_cast<INT64>(n) * kInterval) << n;
        EXPECT_EQ(MillisecondsOf(other[n]), MillisecondsOf(reference[n])) << n;
    }
}
