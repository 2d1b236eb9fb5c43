#include "drivers/dx_plc/DxRecorderFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zmotest {
namespace {

constexpr int kRecorderIntervalMs = 500;
constexpr int kStep = 4;

// The driver of a recorder read by polling, as one without a FIFO is.
class PolledDx : public CDXSeries {
public:
    PolledDx() { FifoMode = 0; }
};

// One DX recorder of a condition, measured by the engine on its instrument
// path; the recorder scans every 500 ms on the engine's clock, its first
// channel rising by 4 and its second falling by 4 a scan.
class DxEngine : public testing::Test {
protected:
    void Measure(CDXSeries* dx, int interval)
    {
        driver = dx;
        {
            std::lock_guard<std::mutex> guard(simulator.UnitLock());
            zmosim::DxSimFifo& fifo = simulator.Recorder().fifo;
            for (int step : { kStep, -kStep }) {
                zmosim::DxSimChannel channel;
                channel.step = step;
                channel.decimals = 4;
                fifo.channels.push_back(channel);
            }
            fifo.scanIntervalMs = kRecorderIntervalMs;
            fifo.clockMs = epochMs;
            fifo.clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
        }
        ASSERT_TRUE(simulator.StartTcp());
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(simulator.Port());
        driver->SetModuleIntervals(kRecorderIntervalMs);
        driver->SetInterval(interval);
        devices.AddLogger(driver);
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        header->RecorderChannelMax.push_back(2);
        header->RecorderType.push_back(13);
        header->RecorderMax = static_cast<int>(header->RecorderType.size());
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
        devices.FillConditionChannels(condition, false);
        ASSERT_EQ(0, engine.PrepareAcquisition(header->RecorderMax, 0, interval, decimals)) << driver->GetErrorText();
        ASSERT_NE(0, engine.Start());
    }
    void TearDown() override
    {
        engine.Stop();
        simulator.Stop();
    }
    // Display scans of the given spacing whose values follow the recorder's
    // slopes, each scan once.
    void ExpectSteadyScans(int interval, int perScan)
    {
        ASSERT_TRUE(WaitUntil([&] { return engine.GetNewScanCount() >= 10; }, 20000));
        std::vector<CGetBuffer> scans;
        ASSERT_GE(engine.FetchScans(scans), 10);
        // The first recorder scan has no predecessor to interpolate from.
        for (std::size_t n = 3; n < scans.size(); ++n) {
            const CGetBuffer& scan = scans[n];
            const CGetBuffer& before = scans[n - 1];
            EXPECT_EQ(interval, scan.GetTimeMs() - before.GetTimeMs()) << n;
            const double rise = scan.GetChannelValue(0) - before.GetChannelValue(0);
            const double fall = scan.GetChannelValue(1) - before.GetChannelValue(1);
            EXPECT_NEAR(perScan * 1e-4, rise, 1e-9) << n;
            EXPECT_NEAR(-perScan * 1e-4, fall, 1e-9) << n;
            EXPECT_NEAR(-scan.GetChannelValue(0), scan.GetChannelValue(1), 1e-9)
                << "both channels of one recorder scan";
        }
    }

    FastClock clock { 2026, 4, 1, 9, 0, 0, 10 };
    const long long epochMs = clock.NowMilliseconds();
    TraceRecordingHost host { false };
    zmosim::DxSimulator simulator;
    CDXSeries* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

TEST_F(DxEngine, FifoScansAreSpreadOverTheMeasurementsInterval)
{
    Measure(new CDXSeries, 250);
    ExpectSteadyScans(250, kStep / 2);
    engine.Stop();
    EXPECT_TRUE(simulator.WaitForLine("CC0"));
    EXPECT_FALSE(driver->IsConnected());
}

// Beside a reference instrument, so that the engine runs on while the recorder is away.
class DxBesideReference : public DxEngine {
protected:
    void Measure(CDXSeries* dx, int interval)
    {
        devices.AddLogger(new ScriptedDriver(true, 4, interval));
        condition.EnsureCondition();
        condition.GetCondition()->RecorderChannelMax.push_back(4);
        condition.GetCondition()->RecorderType.push_back(18);
        DxEngine::Measure(dx, interval);
    }
};

constexpr int kDx = 1;

TEST_F(DxBesideReference, ALineLostInABlockRecoversWithoutDuplicates)
{
    Measure(new CDXSeries, 250);
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 4; }, 20000));
    simulator.CloseAfterBytes("FF GET", 30);
    ASSERT_TRUE(WaitUntil([&] { return simulator.Connections() == 2; }, 20000));
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, kDx, 20000));
    std::vector<LOGGER_SAMPLE> scans;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (LOGGER_SAMPLE& scan : TakeBuffered(engine, kDx))
                scans.push_back(scan);
            return scans.size() > 20;
        },
        20000));
    for (std::size_t n = 1; n < scans.size(); ++n) {
        const long long before = scans[n - 1].time * 1000LL + scans[n - 1].milliseconds;
        EXPECT_LT(before, scans[n].time * 1000LL + scans[n].milliseconds) << "each time once, in order: " << n;
    }
}

// Each polled scan carries the recorder's newest scan with the recorder's own
// time stamp; a scan that found no new read carries no data, and few do.
TEST_F(DxEngine, PolledScansCarryTheRecordersNewestValuesAndStamps)
{
    Measure(new PolledDx, 1000);
    ASSERT_TRUE(WaitUntil([&] { return engine.GetNewScanCount() >= 10; }, 20000));
    std::vector<CGetBuffer> all;
    ASSERT_GE(engine.FetchScans(all), 10);
    std::vector<CGetBuffer> scans;
    for (const CGetBuffer& scan : all) {
        if (scan.GetChannelFlag(0, 0) == 0)
            scans.push_back(scan);
    }
    ASSERT_GE(scans.size(), all.size() - 3);
    for (std::size_t n = 2; n < scans.size(); ++n) {
        EXPECT_EQ(0, (scans[n].GetTimeMs() - epochMs) % kRecorderIntervalMs) << "the recorder's stamp: " << n;
        EXPECT_GT(scans[n].GetTimeMs(), scans[n - 1].GetTimeMs()) << n;
        const double raw = scans[n].GetChannelValue(0) * 1e4;
        EXPECT_NEAR(std::round(raw / kStep) * kStep, raw, 1e-6) << "a recorder scan's value: " << n;
        EXPECT_GT(scans[n].GetChannelValue(0), scans[n - 1].GetChannelValue(0)) << "a newer scan each time: " << n;
        EXPECT_NEAR(-scans[n].GetChannelValue(0), scans[n].GetChannelValue(1), 1e-9) << "one recorder scan: " << n;
        // The recorder's value at its stamp: it rises by kStep every scan of its own.
        const double stepsSince = static_cast<double>(scans[n].GetTimeMs() - scans[n - 1].GetTimeMs()) / kRecorderIntervalMs;
        EXPECT_NEAR(stepsSince * kStep, raw - scans[n - 1].GetChannelValue(0) * 1e4, 1e-6) << "value and stamp agree: " << n;
    }
}

} // namespace
} // namespace zmotest
