#include "ScriptedDriver.h"
#include "support/TestEnvironment.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CPolledPace.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

using zmotest::FastClock;
using zmotest::ReleasedAtEnd;
using zmotest::ScriptedDriver;
using zmotest::SteppedEngineClock;
using zmotest::StepUntil;
using zmotest::WaitUntil;

namespace {

// Counts its idle work and request executions.
struct CountingDriver : ScriptedDriver {
    using ScriptedDriver::ScriptedDriver;
    void DoIdleWork() override { ++idle; }
    bool AlarmAck() override
    {
        ++acknowledged;
        acknowledgedWhileBroken = acknowledgedWhileBroken || broken;
        return true;
    }
    std::atomic<int> idle { 0 };
    std::atomic<int> acknowledged { 0 };
    std::atomic<bool> acknowledgedWhileBroken { false };
};

std::atomic<bool> g_destroyedDuringRead { false };

// A read that hangs until it is released, as a wait on a dead line does
// until the line is shut down; it notes whether the line was closed or the
// driver destroyed while the reader was still inside.
struct HangingDriver : ScriptedDriver {
    HangingDriver()
        : ScriptedDriver(true, 2)
    {
    }
    ~HangingDriver() override { g_destroyedDuringRead = reading.load(); }
    int FetchFifo() override
    {
        reading = true;
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int fetched = ScriptedDriver::FetchFifo();
        reading = false;
        return fetched;
    }
    void WakeReader() override
    {
        wokenWhileReading = reading.load();
        released = true;
    }
    void Close() override
    {
        closedWhileReading = closedWhileReading || reading;
        ScriptedDriver::Close();
    }
    std::atomic<bool> reading { false };
    std::atomic<bool> released { false };
    std::atomic<bool> wokenWhileReading { false };
    std::atomic<bool> closedWhileReading { false };
};

// A read inside a library call that no wake brings back (a bus call that
// never returns); only the test lets it go.
struct StuckDriver : ScriptedDriver {
    StuckDriver()
        : ScriptedDriver(true, 2)
    {
    }
    int FetchFifo() override
    {
        reading = true;
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reading = false;
        return -1;
    }
    void WakeReader() override { woken = true; }
    void Close() override
    {
        closed = true;
        ScriptedDriver::Close();
    }
    std::atomic<bool> reading { false };
    std::atomic<bool> released { false };
    std::atomic<bool> woken { false };
    std::atomic<bool> closed { false };
};

// Takes its commands out under the request lock, as drivers do, and then
// hangs in their exchange until it is released.
struct SlowCommandDriver : ScriptedDriver {
    SlowCommandDriver()
        : ScriptedDriver(false, 2, 100)
    {
    }
    bool ExecuteCommands() override
    {
        {
            std::lock_guard<std::recursive_mutex> guard(RequestLock);
            taken += static_cast<int>(CommandList.size());
            CommandList.clear();
        }
        sending = true;
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sending = false;
        return true;
    }
    std::atomic<int> taken { 0 };
    std::atomic<bool> sending { false };
    std::atomic<bool> released { false };
};

} // namespace

TEST(CV4LoggerReader, AStopWakesAHangingReaderAndClosesTheLineOnlyAfterItHasEnded)
{
    FastClock clock(2026, 12, 15, 12, 0, 0, 1000);
    auto* driver = new HangingDriver;
    CAllLogger devices;
    devices.AddLogger(driver);
    std::atomic<BYTE> begun { 1 };
    ASSERT_EQ(driver->StartAcquisition(&begun), 0);
    ASSERT_TRUE(WaitUntil([&] { return driver->reading.load(); }));
    driver->StopAcquisition();
    EXPECT_TRUE(driver->wokenWhileReading) << "the stop's wait ran out with the reader inside its read";
    EXPECT_FALSE(driver->reading);
    EXPECT_FALSE(driver->IsReaderRunning());
    EXPECT_FALSE(driver->closedWhileReading);
    devices.RemoveLogger(0);
    EXPECT_FALSE(g_destroyedDuringRead);
}

// The stop is bounded whatever the reader does: it is woken after its grace,
// and one that still does not come back is left running with its line and
// its driver, which the device list then never deletes.
TEST(CV4LoggerReader, AStopLeavesAReaderThatNeverComesBackAndItsDriverWithinItsBound)
{
    FastClock clock(2026, 12, 15, 12, 0, 0, 1000);
    auto* driver = new StuckDriver;
    CAllLogger devices;
    devices.AddLogger(driver);
    std::atomic<BYTE> begun { 1 };
    ASSERT_EQ(driver->StartAcquisition(&begun), 0);
    ASSERT_TRUE(WaitUntil([&] { return driver->reading.load(); }));
    const auto before = std::chrono::steady_clock::now();
    driver->StopAcquisition();
    const auto waited = std::chrono::steady_clock::now() - before;
    EXPECT_GE(waited, std::chrono::milliseconds(CV4Logger::kReaderGraceMs + CV4Logger::kReaderWakeLimitMs - 50));
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_TRUE(driver->woken);
    EXPECT_TRUE(driver->IsReaderAbandoned());
    EXPECT_EQ(1, CV4Logger::AbandonedReaders());
    EXPECT_FALSE(driver->closed) << "the reader still uses its line";
    devices.DeleteAll();
    EXPECT_EQ(0, devices.GetCount());

    driver->released = true;
    EXPECT_TRUE(driver->WaitForReaderEnd(10000));
    EXPECT_TRUE(WaitUntil([] { return CV4Logger::AbandonedReaders() == 0; }));
    delete driver;
}

TEST(CV4LoggerReader, APolledReadIsDueToEndInTheMiddleOfTheNextIntervalOrSoonWhenItGaveNothing)
{
    const struct {
        INT64 start, end;
        int result, interval;
        INT64 due;
    } cases[] = {
        { 1000, 1000, 1, 100, 1050 }, // ends at a boundary: the next ends in the middle of the next interval
        { 1045, 1050, 1, 100, 1145 }, // ends in the middle: one interval later, less its duration
        { 1010, 1030, 1, 100, 1130 }, // 20 ms reads end at 1150
        { 1080, 1090, 1, 100, 1140 }, // late in its interval: the next one still gets its read
        { 1000, 1600, 1, 1000, 1900 },
        { 1000, 1005, 0, 100, 1015 }, // nothing yet: asked again soon
        { 1000, 1005, 1, 0, 1015 },
    };
    for (const auto& c : cases) {
        CPolledPace pace;
        pace.AfterRead(c.start, c.end, c.result, c.interval);
        EXPECT_EQ(c.end + pace.WaitFrom(c.end), c.due) << c.start << " " << c.end << " " << c.result;
        EXPECT_EQ(pace.WaitFrom(c.due + 5), 0);
    }
    CPolledPace pace;
    EXPECT_EQ(pace.WaitFrom(123), 0) << "the first read at once";
}

// On a stepped clock reads take no time: each ends at an interval's middle,
// one per interval; a take with no new read since the take before gives the
// latest scan marked as no data, however young it is.
TEST(CV4LoggerReader, APolledReaderReadsOncePerScanIntervalAndATakeWithoutANewReadIsNoData)
{
    SteppedEngineClock clock(2026, 12, 15, 12, 0, 0);
    ScriptedDriver driver(false, 4, 1000);
    ReleasedAtEnd released { clock };
    driver.SetScanInterval(100);
    std::atomic<BYTE> begun { 1 };
    ASSERT_EQ(driver.StartAcquisition(&begun), 0);
    ASSERT_TRUE(StepUntil(clock, 1, 10, [&] { return driver.reads >= 2; }));
    const int reads = driver.reads;
    const INT64 from = clock.NowMilliseconds();
    ASSERT_TRUE(StepUntil(clock, 1, 10, [&] { return clock.NowMilliseconds() >= from + 1000; }));
    EXPECT_EQ(driver.reads - reads, 10);
    LOGGER_SAMPLE sample;
    ASSERT_EQ(driver.TakeSample(sample), 1);
    EXPECT_FALSE(sample.IsNoData());
    EXPECT_EQ(sample.milliseconds % 100, 50);
    LOGGER_SAMPLE repeated;
    ASSERT_EQ(driver.TakeSample(repeated), 1);
    EXPECT_TRUE(repeated.IsNoData()) << "no read since the take before, however young the last one";

    // Asked and silent: the next take gives the last scan, marked as no data.
    driver.silent = true;
    ASSERT_TRUE(StepUntil(clock, 1, 10, [&] { return clock.NowMilliseconds() >= from + 1100; }));
    LOGGER_SAMPLE again;
    ASSERT_EQ(driver.TakeSample(again), 1);
    EXPECT_TRUE(again.IsNoData());
    EXPECT_EQ(again.time, sample.time);
    EXPECT_EQ(again.milliseconds, sample.milliseconds);

    driver.silent = false;
    ASSERT_TRUE(StepUntil(clock, 1, 10, [&] { return clock.NowMilliseconds() >= from + 1200; }));
    ASSERT_EQ(driver.TakeSample(again), 1);
    EXPECT_FALSE(again.IsNoData()) << "answered again";
    clock.Release();
    driver.StopAcquisition();
}

TEST(CV4LoggerReader, APolledReaderKeepsItsLatestScanAndGivesItAgain)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    ScriptedDriver driver(false, 4, 100);
    std::atomic<BYTE> begun { 1 };
    ASSERT_TRUE(driver.Open());
    ASSERT_EQ(driver.StartAcquisition(&begun), 0);
    LOGGER_SAMPLE sample;
    ASSERT_TRUE(WaitUntil([&] { return driver.TakeSample(sample) == 1; }));
    driver.silent = true;
    clock.Sleep(300); // a read under way when the instrument fell silent ends
    const int reads = driver.reads;
    LOGGER_SAMPLE first, again;
    ASSERT_EQ(driver.TakeSample(first), 1);
    clock.Sleep(500);
    ASSERT_EQ(driver.TakeSample(again), 1);
    EXPECT_EQ(driver.reads, reads);
    EXPECT_EQ(first.time, again.time);
    EXPECT_EQ(first.milliseconds, again.milliseconds);
    EXPECT_TRUE(again.IsNoData()) << "given again, but not as fresh data";
    driver.StopAcquisition();
    EXPECT_FALSE(driver.IsReaderRunning());
    EXPECT_FALSE(driver.connected);
}

TEST(CV4LoggerReader, AFifoReaderQueuesEveryScanOnlyAfterTheStart)
{
    // Ten times real speed: the margin for a scan read just before the start
    // stays wider than a busy machine's scheduling delay.
    FastClock clock(2026, 12, 15, 12, 0, 0, 10);
    ScriptedDriver driver(true, 4, 100);
    std::atomic<BYTE> begun { 0 };
    ASSERT_EQ(driver.StartAcquisition(&begun), 0);
    ASSERT_TRUE(WaitUntil([&] { return driver.IsReaderRunning(); }));
    clock.Sleep(1000);
    std::vector<LOGGER_SAMPLE> scans;
    EXPECT_EQ(driver.TakeAllSamples(scans), 0) << "scans before the start are drained and dropped";
    const INT64 startMs = clock.NowMilliseconds();
    begun = 1;
    ASSERT_TRUE(WaitUntil([&] {
        driver.TakeAllSamples(scans);
        return scans.size() >= 5u;
    }));
    for (std::size_t n = 0; n < scans.size(); ++n) {
        const INT64 ms = scans[n].time * 1000LL + scans[n].milliseconds;
        EXPECT_GT(ms, startMs - 200);
        if (n > 0) {
            EXPECT_EQ(ms - (scans[n - 1].time * 1000LL + scans[n - 1].milliseconds), 100);
        }
    }
    driver.StopAcquisition();
}

TEST(CV4LoggerReader, AReadErrorLosesTheQueueSkipsRequestsAndRecoversOnceTheInstrumentAnswers)
{
    for (const bool fifo : { false, true }) {
        FastClock clock(2026, 12, 15, 12, 0, 0);
        CountingDriver driver(fifo, 4, 100);
        std::atomic<BYTE> begun { 1 };
        ASSERT_EQ(driver.StartAcquisition(&begun), 0);
        LOGGER_SAMPLE sample;
        ASSERT_TRUE(WaitUntil([&] { return driver.TakeSample(sample) == 1; }));

        driver.broken = true;
        driver.refuseOpen = true;
        ASSERT_TRUE(WaitUntil([&] { return driver.GetErrorState() == -1; }));
        EXPECT_EQ(driver.TakeSample(sample), -1);
        std::vector<LOGGER_SAMPLE> scans;
        EXPECT_EQ(driver.TakeAllSamples(scans), 0);
        driver.RequestAlarmAck();
        const int opens = driver.opens;
        ASSERT_TRUE(WaitUntil([&] { return driver.opens > opens + 1; })) << "retries while the open fails";
        EXPECT_EQ(driver.GetErrorState(), -1);

        driver.broken = false;
        driver.refuseOpen = false;
        ASSERT_TRUE(WaitUntil([&] { return driver.GetErrorState() == 0 && driver.acknowledged > 0; }));
        EXPECT_FALSE(driver.acknowledgedWhileBroken);
        driver.StopAcquisition();
    }
}

TEST(CV4LoggerReader, AnInstrumentWithoutChannelsOnlyDoesItsIdleWork)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    CountingDriver driver(true, 0, 100);
    std::atomic<BYTE> begun { 1 };
    ASSERT_EQ(driver.StartAcquisition(&begun), 0);
    ASSERT_TRUE(WaitUntil([&] { return driver.idle > 3; }));
    LOGGER_SAMPLE sample;
    EXPECT_EQ(driver.TakeSample(sample), 0);
    EXPECT_EQ(driver.reads, 0);
    driver.StopAcquisition();
}

TEST(CV4LoggerReader, AStopWhileWaitingForTheStartEndsTheThreadAtOnce)
{
    FastClock clock(2026, 12, 15, 12, 0, 0, 1);
    ScriptedDriver driver(false, 4, 1000);
    std::atomic<BYTE> begun { 0 };
    ASSERT_EQ(driver.StartAcquisition(&begun), 0);
    EXPECT_TRUE(driver.IsReaderRunning()) << "running from the start, its first pause included";
    ASSERT_TRUE(WaitUntil([&] { return driver.reads > 0; }));
    const DWORD before = clock.TickMilliseconds();
    driver.StopAcquisition();
    EXPECT_LT(clock.TickMilliseconds() - before, 300u);
    EXPECT_FALSE(driver.IsReaderRunning());
    EXPECT_FALSE(driver.connected);
}

TEST(CV4LoggerReader, ACommandQueuedWhileTheReaderSendsOthersWaitsForNoneOfTheirExchanges)
{
    FastClock clock(2026, 12, 15, 12, 0, 0);
    SlowCommandDriver driver;
    std::atomic<BYTE> begun { 1 };
    ASSERT_TRUE(driver.Open());
    ASSERT_EQ(driver.StartAcquisition(&begun), 0);
    driver.QueueCommand("first");
    driver.RequestCommandSend();
    ASSERT_TRUE(WaitUntil([&] { return driver.sending.load(); }));
    auto queueing = std::async(std::launch::async, [&] {
        driver.QueueCommand("second");
        driver.RequestCommandSend();
    });
    const std::future_status queued = queueing.wait_for(std::chrono::seconds(10));
    driver.released = true;
    queueing.get();
    EXPECT_EQ(queued, std::future_status::ready);
    ASSERT_TRUE(WaitUntil([&] { return driver.taken == 2; })) << "sent in a later cycle";
    driver.StopAcquisition();
}
