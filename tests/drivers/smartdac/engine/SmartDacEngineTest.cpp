#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacUnitFixture.h"
#include "model/CConditionInfoAll.h"
#include "support/SteppedEngineClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace zmotest {
namespace {

constexpr int kIntervalMs = 100;
// The driver sets the unit's clock to the whole second it read: its records
// trail the program's time by less than a second.
constexpr long long kClockSetLagMs = 1000;
// A quarter of the interval a step: some reads find no new record.
constexpr INT64 kSmartDacStepMs = 25;
constexpr int kSmartDacMaxSteps = 2000;

zmosim::SmartDacSimConfig EngineUnit(long long epochMs, std::optional<int> zoneSeconds)
{
    zmosim::SmartDacSimConfig config;
    config.Fit(0, "GX90XA-10-U2", 3);
    config.LoginPrompt = 402;
    config.UserName = "u";
    config.UserId = "i";
    config.Password = "p";
    config.IntervalMs = kIntervalMs;
    config.Clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
    config.EpochMs = epochMs;
    config.ZoneSeconds = zoneSeconds;
    return config;
}

// One SMARTDAC+ instrument of a condition, measured by the engine on its
// instrument path. Time moves only when the test steps it, each step once the
// engine's worker and every reader wait for the clock again.
class SmartDacEngine : public testing::Test {
protected:
    void SetUp() override
    {
        simulator = std::make_unique<zmosim::SmartDacSimulator>(EngineUnit(epochMs, unitZone));
        ASSERT_TRUE(simulator->StartTcp());
        driver = new CSmartDaq;
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(simulator->Port());
        driver->SetUserName("u");
        driver->SetUserId("i");
        driver->SetPassword("p");
        driver->SetInterval(kIntervalMs);
        driver->SetModuleType(0, 1);
        devices.AddLogger(driver);
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        header->RecorderChannelMax.push_back(10);
        header->RecorderType.push_back(18);
        header->RecorderMax = 1;
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
    }
    void TearDown() override
    {
        clock.Release();
        engine.Stop();
        simulator->Stop();
    }

    template <class Done> bool StepUntil(Done done)
    {
        return zmotest::StepUntil(clock, clockThreads, kSmartDacStepMs, done, kSmartDacMaxSteps);
    }
    bool Posted(UINT message, int index) { return notify.WaitFor(message, static_cast<WPARAM>(index), 0); }

    // The unit's record that a scan carries, by the value of its first channel.
    static long long RecordOf(std::int32_t firstChannelValue) { return firstChannelValue / 1000; }
    // Volt 2V records: four decimals.
    static long long RecordOf(const CGetBuffer& scan)
    {
        return RecordOf(static_cast<std::int32_t>(std::llround(scan.GetChannelValue(0) * 10000)));
    }
    void ExpectTakenAt(long long record, long long scanMs)
    {
        const long long taken = epochMs + record * kIntervalMs;
        EXPECT_LE(scanMs, taken) << "record " << record;
        EXPECT_GT(scanMs, taken - kClockSetLagMs) << "record " << record;
    }
    // Every scan carries the unit's record of its time and that record's values.
    void ExpectUnitRecords(const std::vector<LOGGER_SAMPLE>& scans, long long& last)
    {
        for (const LOGGER_SAMPLE& scan : scans) {
            std::int32_t first = 0;
            scan.ReadValue(0, first);
            const long long record = RecordOf(first);
            ExpectTakenAt(record, scan.time * 1000LL + scan.milliseconds);
            EXPECT_TRUE(last < 0 || last + 1 == record) << "each record once, in order";
            last = record;
            for (int channel = 0; channel < 10; ++channel) {
                std::int32_t value = 0;
                scan.ReadValue(channel * 4, value);
                EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(record, channel), value);
            }
        }
    }
    // The display scans are the unit's records in order, none left out, each
    // with its time and its values.
    void ExpectEveryRecordOnce(const std::vector<CGetBuffer>& scans)
    {
        long long previous = -1;
        for (const CGetBuffer& scan : scans) {
            const long long record = RecordOf(scan);
            ExpectTakenAt(record, scan.GetTimeMs());
            EXPECT_TRUE(previous < 0 || previous + 1 == record) << "each record once, in order";
            previous = record;
            for (int channel = 0; channel < 10; ++channel)
                EXPECT_DOUBLE_EQ(
                    zmosim::SmartDacSimUnit::ValueOf(record, channel) / 10000.0, scan.GetChannelValue(channel));
        }
    }

    std::optional<int> unitZone;
    // The engine's worker and the unit's reader.
    int clockThreads = 2;
    SteppedEngineClock clock { 2026, 4, 1, 9, 0, 0 };
    const long long epochMs = clock.NowMilliseconds();
    SmartDacTestHost host;
    std::unique_ptr<zmosim::SmartDacSimulator> simulator;
    CSmartDaq* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

TEST_F(SmartDacEngine, DisplayScansCarryTheUnitsValuesAndTimesAndStopClosesTheLine)
{
    devices.FillConditionChannels(condition, false);
    ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    EXPECT_EQ(3, decimals[0]) << "the unit's decimals";
    ASSERT_TRUE(simulator->WaitForLine("FFifoCur,1,1"));
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(StepUntil([&] { return engine.GetNewScanCount() >= 20; }));
    std::vector<CGetBuffer> scans;
    ASSERT_GE(engine.FetchScans(scans), 20);
    ExpectEveryRecordOnce(scans);
    clock.Release();
    engine.Stop();
    EXPECT_TRUE(simulator->WaitForLine("CLogout"));
    EXPECT_FALSE(driver->IsConnected());
}

// The unit's clock starts in the machine's zone, UTC here, while the program
// keeps JST: the clock the driver sets makes every scan the program's time.
class SmartDacEngineAbroad : public SmartDacEngine {
protected:
    void SetUp() override
    {
        unitZone = 0;
        SmartDacEngine::SetUp();
    }
};

TEST_F(SmartDacEngineAbroad, EveryScanFromTheStartIsRecordedWithTheProgramsTime)
{
    devices.FillConditionChannels(condition, false);
    ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    const long long fifoStarted = clock.NowMilliseconds();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(StepUntil([&] { return engine.GetNewScanCount() >= 20; })) << "scans were dropped as hours old";
    std::vector<CGetBuffer> scans;
    ASSERT_GE(engine.FetchScans(scans), 20);
    ExpectEveryRecordOnce(scans);
    EXPECT_GE(scans.front().GetTimeMs(), engine.GetScheduledStartTime() * 1000);
    const long long first = RecordOf(scans.front());
    EXPECT_LE(epochMs + (first - 1) * kIntervalMs, fifoStarted) << "the records read from the start are all kept";
}

// Beside a reference instrument, so that the engine runs on while the unit is away.
class SmartDacBesideReference : public SmartDacEngine {
protected:
    void SetUp() override
    {
        auto* reference = new ScriptedDriver(true, 4, kIntervalMs);
        devices.AddLogger(reference);
        clockThreads = 3;
        condition.EnsureCondition();
        condition.GetCondition()->RecorderChannelMax.push_back(4);
        condition.GetCondition()->RecorderType.push_back(18);
        SmartDacEngine::SetUp();
        condition.GetCondition()->RecorderMax = 2;
    }
};

constexpr int kSmartDaq = 1;

TEST_F(SmartDacBesideReference, ALineLostInABlockIsReadAgainAndAUnitAwayLongerIsRecovered)
{
    ASSERT_EQ(0, engine.PrepareAcquisition(2, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(StepUntil([&] { return engine.GetScanCount() > 5; }));
    EXPECT_TRUE(notify.Posts().empty());
    // One step brings two records, and the line closes inside the second: the
    // first, already decoded, is dropped with it and read again.
    simulator->CloseAfterBytes("FFifoCur,0,", 200);
    ASSERT_TRUE(clock.WaitUntilAsleep(clockThreads));
    clock.Step(2 * kIntervalMs);
    ASSERT_TRUE(StepUntil([&] { return simulator->Connections() == 2; }));
    ASSERT_TRUE(StepUntil([&] { return engine.GetScanCount() > 30; }));
    long long last = -1;
    auto scans = TakeBuffered(engine, kSmartDaq);
    ASSERT_FALSE(scans.empty());
    ExpectUnitRecords(scans, last);

    const int port = simulator->Port();
    simulator->Stop();
    ASSERT_TRUE(StepUntil([&] { return Posted(CSamplingNotify::kDeviceLost, kSmartDaq); }));
    simulator = std::make_unique<zmosim::SmartDacSimulator>(EngineUnit(epochMs, unitZone));
    ASSERT_TRUE(simulator->StartTcp(port));
    ASSERT_TRUE(StepUntil([&] { return Posted(CSamplingNotify::kDeviceRestored, kSmartDaq); }));
    EXPECT_FALSE(engine.IsDeviceLost(kSmartDaq));
    const auto received = simulator->Received();
    const auto position = std::find(received.begin(), received.end(), "FFifoCur,1,1");
    ASSERT_NE(received.end(), position);
    EXPECT_NE(position, std::find_if(received.begin(), position, [](const std::string& line) {
        return line.rfind("OSetTime,", 0) == 0;
    })) << "the clock is set again before the FIFO starts";
    EXPECT_NE(position, std::find(received.begin(), position, "SScan,1?"));
}

} // namespace
} // namespace zmotest
