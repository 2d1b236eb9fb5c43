#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100TestHost.h"
#include "model/CConditionInfoAll.h"
#include "sim/mw100/Mw100Simulator.h"
#include "support/SampleValues.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace zmotest {
namespace {

constexpr int kIntervalMs = 100;
constexpr int kChannels = 4;

// One MW100 instrument of a condition, measured by the engine on its
// instrument path, with four-channel modules in the slots and FIFOs given.
class Mw100Engine : public testing::Test {
protected:
    void SetUp() override
    {
        simulator = std::make_unique<zmosim::Mw100Simulator>();
        ASSERT_TRUE(simulator->StartTcp());
        driver = new CMw100;
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(simulator->Port());
        driver->SetInterval(kIntervalMs);
        devices.AddLogger(driver);
        condition.EnsureCondition();
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
    }
    void TearDown() override
    {
        engine.Stop();
        simulator->Stop();
    }
    void Fit(int slot, int group, int intervalMs)
    {
        driver->SetModuleType(slot, Mw100Models::kUniversalH04);
        driver->SetModuleIntervalGroup(slot, group);
        driver->SetSelInterval(group - 1, intervalMs);
        simulator->Unit().InputChannels[static_cast<std::size_t>(slot)] = kChannels;
        ++slots;
    }
    void Describe(int recorders)
    {
        CConditionInfo* header = condition.GetCondition();
        header->RecorderChannelMax.push_back(driver->GetChannelMax() + driver->GetCalcChannelMax());
        header->RecorderType.push_back(10);
        header->RecorderMax = recorders;
    }
    // The unit's data number of a FIFO record at a time.
    long long NumberAt(long long timeMs, int fifoIntervalMs)
    {
        return (timeMs - simulator->Unit().MeasureStartMs) / fifoIntervalMs;
    }
    // Scans 100 ms apart, each once; the channels of the 100 ms FIFO carry
    // the unit's record of the scan's time.
    void ExpectUnitScans(const std::vector<LOGGER_SAMPLE>& scans, long long& lastMs)
    {
        for (const LOGGER_SAMPLE& scan : scans) {
            const long long ms = scan.time * 1000LL + scan.milliseconds;
            EXPECT_TRUE(lastMs < 0 || ms == lastMs + kIntervalMs) << "each scan once, in order: " << ms - lastMs;
            lastMs = ms;
            const long long number = NumberAt(ms, kIntervalMs);
            for (int k = 0; k < kChannels; ++k)
                EXPECT_EQ(zmosim::Mw100SimUnit::Value(k + 1, static_cast<unsigned long long>(number)),
                    zmotest::SampleValue16(scan, k));
        }
    }

    FastClock clock { 2026, 4, 1, 9, 0, 0, 20 };
    Mw100TestHost host;
    std::unique_ptr<zmosim::Mw100Simulator> simulator;
    CMw100* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
    int slots = 0;
};

TEST_F(Mw100Engine, DisplayScansCarryTheUnitsValuesAndTimesAndStopClosesTheLine)
{
    Fit(0, 1, kIntervalMs);
    Describe(1);
    devices.FillConditionChannels(condition, false);
    ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetNewScanCount() >= 20; }));
    std::vector<CGetBuffer> scans;
    ASSERT_GE(engine.FetchScans(scans), 20);
    long long previous = -1;
    for (const CGetBuffer& scan : scans) {
        const long long ms = scan.GetTimeMs();
        EXPECT_TRUE(previous < 0 || ms == previous + kIntervalMs) << ms - previous;
        previous = ms;
        const long long number = NumberAt(ms, kIntervalMs);
        for (int k = 0; k < kChannels; ++k)
            EXPECT_DOUBLE_EQ(zmosim::Mw100SimUnit::Value(k + 1, static_cast<unsigned long long>(number)),
                std::round(scan.GetChannelValue(k) * std::pow(10.0, driver->GetChannelRangeDecimals(k))));
    }
    engine.Stop();
    EXPECT_TRUE(simulator->WaitForLine("XK OFF"));
    EXPECT_FALSE(driver->IsConnected());
}

TEST_F(Mw100Engine, ThreeFifosAreMergedAndTheSlowestInterpolatedWithComputation)
{
    Fit(0, 1, kIntervalMs);
    Fit(1, 2, 200);
    Fit(2, 3, 500);
    simulator->Unit().CalcChannels[0].On = true;
    CMw100MathSettings math;
    math.Channels[0].Mode = 1;
    driver->SetMathSettings(math);
    driver->SetCalcEnable(1);
    Describe(1);
    devices.FillConditionChannels(condition, false);
    ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 20; }));
    auto scans = TakeBuffered(engine, 0);
    ASSERT_FALSE(scans.empty());
    long long last = -1;
    ExpectUnitScans(scans, last);
    for (const LOGGER_SAMPLE& scan : scans) {
        for (int k = kChannels; k < 3 * kChannels; ++k) {
            const int channel = (k / kChannels) * 10 + k % kChannels + 1;
            EXPECT_GE(zmotest::SampleValue16(scan, k), channel * 100) << k;
            EXPECT_LT(zmotest::SampleValue16(scan, k), channel * 100 + 100) << k;
        }
        std::int32_t calc = 0;
        std::memcpy(&calc, scan.values + 3 * kChannels * 2, 4);
        EXPECT_EQ(zmosim::Mw100SimUnit::Value(101,
                      static_cast<unsigned long long>(NumberAt(scan.time * 1000LL + scan.milliseconds, kIntervalMs))),
            calc);
    }
}

// Beside a reference instrument, so that the engine runs on while the unit is away.
class Mw100BesideReference : public Mw100Engine {
protected:
    void SetUp() override
    {
        auto* reference = new ScriptedDriver(true, 4, kIntervalMs);
        devices.AddLogger(reference);
        condition.EnsureCondition();
        condition.GetCondition()->RecorderChannelMax.push_back(4);
        condition.GetCondition()->RecorderType.push_back(18);
        Mw100Engine::SetUp();
    }
};

TEST_F(Mw100BesideReference, ALineClosedInsideABlockIsRecoveredWithoutAScanTwice)
{
    Fit(0, 1, kIntervalMs);
    Describe(2);
    ASSERT_EQ(0, engine.PrepareAcquisition(2, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 5; }));
    simulator->CloseAfterBytes("FF0,", 40);
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceLost, 1));
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, 1));
    ASSERT_TRUE(WaitUntil([&] { return simulator->Connections() >= 2; }));
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 40; }));
    long long last = -1;
    const auto scans = TakeBuffered(engine, 1);
    ASSERT_FALSE(scans.empty());
    for (const LOGGER_SAMPLE& scan : scans) {
        const long long ms = scan.time * 1000LL + scan.milliseconds;
        EXPECT_GT(ms, last) << "no scan twice";
        last = ms;
        const long long number = NumberAt(ms, kIntervalMs);
        EXPECT_EQ(
            zmosim::Mw100SimUnit::Value(1, static_cast<unsigned long long>(number)), zmotest::SampleValue16(scan, 0));
    }
    const auto received = simulator->Received();
    const auto reopened = std::find(received.begin() + 1, received.end(), "CE0");
    EXPECT_NE(received.end(), std::find_if(reopened, received.end(), [](const std::string& l) {
        return l.rfind("SD", 0) == 0;
    })) << "the clock is set again";
    EXPECT_NE(std::string::npos, ReadFileBytes(TestFolder() + "/Log.txt").find("1:error Recovery"));
}

} // namespace
} // namespace zmotest
