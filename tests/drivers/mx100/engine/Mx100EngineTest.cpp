#include "drivers/mx100/Mx100UnitFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/OperationLog.h"
#include "drivers/mx100/Mx100Models.h"
#include "model/CConditionInfoAll.h"
#include "support/LogText.h"
#include "support/SampleValues.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace mx100test;
using namespace Mx100Models;
using zmosim::Mx100SimFifos;

constexpr int kEngineIntervalMs = 100;

// One MX100 instrument of a condition measured by the engine on its
// instrument path: the stand-in libraries in the test's program folder, the
// simulated unit on loopback, ten-channel modules in the slots given, each
// slot's channels going to a FIFO of its own.
class Mx100Engine : public SimulatedUnit {
protected:
    void SetUp() override
    {
        SimulatedUnit::SetUp();
        driver = new CMx100;
        driver->SetIPAddress("127.0.0.1");
        driver->SetInterval(kEngineIntervalMs);
        devices.AddLogger(driver);
        condition.EnsureCondition();
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
    }
    void TearDown() override
    {
        engine.Stop();
        SimulatedUnit::TearDown();
    }
    void Fit(const std::vector<int>& periods)
    {
        WithUnit([&](zmosim::Mx100SimUnit& unit) {
            unit.FifoCount = static_cast<int>(periods.size());
            for (std::size_t f = 0; f < periods.size(); ++f) {
                unit.FifoPeriods[f] = periods[f];
                unit.SlotFifo[f] = static_cast<int>(f);
                unit.SetSlot(static_cast<int>(f), kUniversalM10, kChannelsPerSlot);
            }
        });
        for (std::size_t f = 0; f < periods.size(); ++f)
            driver->SetModuleType(static_cast<int>(f), kUniversalM10);
    }
    void Describe(int recorders)
    {
        CConditionInfo* header = condition.GetCondition();
        header->RecorderChannelMax.resize(static_cast<std::size_t>(recorders - 1));
        header->RecorderChannelMax.push_back(driver->GetChannelMax());
        header->RecorderType.resize(static_cast<std::size_t>(recorders - 1));
        header->RecorderType.push_back(9);
        header->RecorderMax = recorders;
        devices.FillConditionChannels(condition, false);
    }
    long long StartMs()
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        return m_sim.Unit().Fifos.StartMs;
    }

    zmotest::FastClock clock { 2026, 4, 1, 9, 0, 0, 20 };
    CMx100* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    zmotest::RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

TEST_F(Mx100Engine, DisplayScansCarryTheUnitsValuesAndTimesWithOneTwoAndThreeFifos)
{
    const std::vector<std::vector<int>> layouts { { kEngineIntervalMs }, { kEngineIntervalMs, 200 },
        { kEngineIntervalMs, 200, 500 } };
    for (const std::vector<int>& periods : layouts) {
        SCOPED_TRACE(periods.size());
        Fit(periods);
        Describe(1);
        ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kEngineIntervalMs, decimals)) << driver->GetErrorText();
        ASSERT_NE(0, engine.Start());
        ASSERT_TRUE(zmotest::WaitUntil([&] { return engine.GetNewScanCount() >= 20; }));
        std::vector<CGetBuffer> scans;
        ASSERT_GE(engine.FetchScans(scans), 20);
        const long long startMs = StartMs();
        long long previous = -1;
        for (const CGetBuffer& scan : scans) {
            const long long ms = scan.GetTimeMs();
            EXPECT_TRUE(previous < 0 || ms == previous + kEngineIntervalMs) << ms - previous;
            previous = ms;
            const long long number = (ms - startMs) / kEngineIntervalMs - 1;
            for (int k = 0; k < kChannelsPerSlot; ++k)
                EXPECT_DOUBLE_EQ(Mx100SimFifos::Value(k + 1, number),
                    std::round(scan.GetChannelValue(k) * std::pow(10.0, driver->GetChannelRangeDecimals(k))));
        }
        engine.Stop();
        EXPECT_FALSE(driver->IsConnected());
        EXPECT_EQ("closeMX", m_sim.Calls().back());
        m_sim.ClearLog();
    }
}

// Beside a reference instrument, so that the engine runs on while the unit is away.
class Mx100BesideReference : public Mx100Engine {
protected:
    void SetUp() override
    {
        auto* reference = new zmotest::ScriptedDriver(true, 4, kEngineIntervalMs);
        devices.AddLogger(reference);
        condition.EnsureCondition();
        condition.GetCondition()->RecorderChannelMax.push_back(4);
        condition.GetCondition()->RecorderType.push_back(18);
        Mx100Engine::SetUp();
    }
};

TEST_F(Mx100BesideReference, AConnectionTheUnitDropsIsRecoveredWithoutAScanTwice)
{
    const zmotest::OwnLogFile ownLog;
    Fit({ kEngineIntervalMs });
    Describe(2);
    ASSERT_EQ(0, engine.PrepareAcquisition(2, 0, kEngineIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(zmotest::WaitUntil([&] { return engine.GetScanCount() > 5; }));
    m_sim.CloseNext("getFIFODataNoMX");
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceLost, 1));
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, 1));
    ASSERT_TRUE(zmotest::WaitUntil([&] { return m_sim.Connections() >= 2; }));
    ASSERT_TRUE(zmotest::WaitUntil([&] { return engine.GetScanCount() > 40; }));
    const auto scans = zmotest::TakeBuffered(engine, 1);
    ASSERT_FALSE(scans.empty());
    const long long startMs = StartMs();
    long long last = -1;
    for (const LOGGER_SAMPLE& scan : scans) {
        const long long ms = scan.time * 1000LL + scan.milliseconds;
        EXPECT_GT(ms, last) << "no scan twice";
        last = ms;
        if (ms > startMs) {
            EXPECT_EQ(Mx100SimFifos::Value(1, (ms - startMs) / kEngineIntervalMs - 1), zmotest::SampleValue16(scan, 0));
        }
    }
    const std::vector<std::string> calls = m_sim.Calls();
    const auto reopened = std::find(calls.begin() + 1, calls.end(), "openMX");
    ASSERT_NE(calls.end(), reopened);
    const std::vector<std::string> order { "setDateTimeMX", "setConfigDataMX", "talkChInfoMX", "startFIFOMX" };
    auto at = reopened;
    for (const std::string& name : order) {
        at = std::find(at, calls.end(), name);
        EXPECT_NE(calls.end(), at) << name << " after the new connection";
    }
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("1:error Recovery"));
}

} // namespace
