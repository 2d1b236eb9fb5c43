#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDaqUnitFixture.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

#include <memory>

namespace zmotest {
namespace {

constexpr int kIntervalMs = 100;

zmosim::SmartDacSimConfig EngineUnit(long long epochMs)
{
    zmosim::SmartDacSimConfig config;
    config.Modules[0] = "GX90XA-10-U2";
    for (int n = 1; n <= 10; ++n)
        config.Channels.push_back({ 'N', std::string(n < 10 ? "000" : "00") + std::to_string(n), "", 3 });
    config.LoginPrompt = 402;
    config.UserName = "u";
    config.UserId = "i";
    config.Password = "p";
    config.IntervalMs = kIntervalMs;
    config.Clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
    config.EpochMs = epochMs;
    return config;
}

// One SMARTDAC+ instrument of a condition, measured by the engine on its
// instrument path.
class SmartDaqEngine : public testing::Test {
protected:
    void SetUp() override
    {
        simulator = std::make_unique<zmosim::SmartDacSimulator>(EngineUnit(epochMs));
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
        engine.Stop();
        simulator->Stop();
    }

    // Every scan carries the unit's record of its time and that record's values.
    void ExpectUnitRecords(const std::vector<LOGGER_SAMPLE>& scans, long long& last)
    {
        for (const LOGGER_SAMPLE& scan : scans) {
            const long long ms = scan.time * 1000LL + scan.milliseconds;
            const long long record = (ms - epochMs) / kIntervalMs;
            EXPECT_EQ(epochMs + record * kIntervalMs, ms);
            EXPECT_EQ(last + 1, record) << "each record once, in order";
            last = record;
            for (int channel = 0; channel < 10; ++channel) {
                std::int32_t value = 0;
                scan.ReadValue(channel * 4, value);
                EXPECT_EQ(zmosim::SmartDacSimUnit::ValueOf(record, channel), value);
            }
        }
    }

    FastClock clock { 2026, 4, 1, 9, 0, 0, 20 };
    const long long epochMs = clock.NowMilliseconds();
    SmartDaqTestHost host;
    std::unique_ptr<zmosim::SmartDacSimulator> simulator;
    CSmartDaq* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

TEST_F(SmartDaqEngine, DisplayScansCarryTheUnitsValuesAndTimesAndStopClosesTheLine)
{
    devices.FillConditionChannels(condition, false);
    ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    EXPECT_EQ(3, decimals[0]) << "the unit's decimals";
    ASSERT_TRUE(simulator->WaitForLine("FFifoCur,1,1"));
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetNewScanCount() >= 20; }));
    std::vector<CGetBuffer> scans;
    ASSERT_GE(engine.FetchScans(scans), 20);
    long long previous = -1;
    for (const CGetBuffer& scan : scans) {
        const long long record = (scan.GetTimeMs() - epochMs) / kIntervalMs;
        EXPECT_EQ(epochMs + record * kIntervalMs, scan.GetTimeMs());
        EXPECT_TRUE(previous < 0 || previous + 1 == record) << "each record once, in order";
        previous = record;
        // Volt 2V records: four decimals.
        for (int channel = 0; channel < 10; ++channel)
            EXPECT_DOUBLE_EQ(
                zmosim::SmartDacSimUnit::ValueOf(record, channel) / 10000.0, scan.GetChannelValue(channel));
    }
    engine.Stop();
    EXPECT_TRUE(simulator->WaitForLine("CLogout"));
    EXPECT_FALSE(driver->IsConnected());
}

// Beside a reference instrument, so that the engine runs on while the unit is away.
class SmartDaqBesideReference : public SmartDaqEngine {
protected:
    void SetUp() override
    {
        auto* reference = new ScriptedDriver(true, 4, kIntervalMs);
        devices.AddLogger(reference);
        condition.EnsureCondition();
        condition.GetCondition()->RecorderChannelMax.push_back(4);
        condition.GetCondition()->RecorderType.push_back(18);
        SmartDaqEngine::SetUp();
        condition.GetCondition()->RecorderMax = 2;
    }
};

constexpr int kSmartDaq = 1;

TEST_F(SmartDaqBesideReference, ALineLostInABlockIsReadAgainAndAUnitAwayLongerIsRecovered)
{
    ASSERT_EQ(0, engine.PrepareAcquisition(2, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 5; }));
    EXPECT_TRUE(notify.Posts().empty());
    simulator->CloseAfterBytes("FFifoCur,0,", 100);
    ASSERT_TRUE(WaitUntil([&] { return simulator->Connections() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 30; }));
    long long last = -1;
    auto scans = TakeBuffered(engine, kSmartDaq);
    ASSERT_FALSE(scans.empty());
    last = (scans.front().time * 1000LL + scans.front().milliseconds - epochMs) / kIntervalMs - 1;
    ExpectUnitRecords(scans, last);

    const int port = simulator->Port();
    simulator->Stop();
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceLost, kSmartDaq));
    simulator = std::make_unique<zmosim::SmartDacSimulator>(EngineUnit(epochMs));
    ASSERT_TRUE(simulator->StartTcp(port));
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, kSmartDaq));
    EXPECT_FALSE(engine.IsDeviceLost(kSmartDaq));
    const auto received = simulator->Received();
    const auto position = std::find(received.begin(), received.end(), "FFifoCur,1,1");
    ASSERT_NE(received.end(), position);
    EXPECT_NE(received.end(), std::find_if(received.begin(), position, [](const std::string& line) {
        return line.rfind("OSetTime,", 0) == 0;
    })) << "the clock is set again before the FIFO starts";
    EXPECT_NE(received.end(), std::find(received.begin(), position, "SScan,1?"));
}

} // namespace
} // namespace zmotest
