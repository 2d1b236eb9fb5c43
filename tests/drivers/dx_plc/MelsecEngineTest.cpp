#include "MelsecControllerFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/DeviceKind.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zmotest {
namespace {

constexpr int kIntervalMs = 100;
constexpr int kWordChannels = 10;
constexpr int kBitChannels = 16;
// Beside a reference instrument of four channels, so that the engine runs on
// while the controller is away.
constexpr int kReferenceChannels = 4;
constexpr int kMelsec = 1;
constexpr int kD100 = kReferenceChannels;
constexpr int kD109 = kD100 + kWordChannels - 1;
constexpr int kM0 = kD100 + kWordChannels;

// A controller of ten 16-bit registers and sixteen bits measured by the
// engine on its instrument path beside a reference instrument; D100 rises by
// 1 and M0 toggles on every read.
class MelsecEngine : public testing::Test {
protected:
    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> guard(simulator.UnitLock());
            simulator.Controller().StepOnRead('D', 100, 1);
            simulator.Controller().StepOnRead('M', 0, 1);
            simulator.Controller().SetWord('D', 109, 42);
        }
        ASSERT_TRUE(simulator.StartTcp());
        driver = new CMelsecPLC;
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(simulator.Port());
        driver->SetRegisterBlock(0, "D000100", "D000109");
        driver->SetRegisterBlock(1, "M000000", "M000015");
        driver->SetModuleIntervals(kIntervalMs);
        driver->SetInterval(kIntervalMs);
        driver->RecountChannels();
        devices.AddLogger(new ScriptedDriver(true, kReferenceChannels, kIntervalMs));
        devices.AddLogger(driver);
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        header->RecorderChannelMax.push_back(kReferenceChannels);
        header->RecorderType.push_back(18);
        header->RecorderChannelMax.push_back(kWordChannels + kBitChannels);
        header->RecorderType.push_back(DeviceKind::Melsec);
        header->RecorderMax = static_cast<int>(header->RecorderType.size());
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
        devices.FillConditionChannels(condition, false);
        ASSERT_EQ(0, engine.PrepareAcquisition(header->RecorderMax, 0, kIntervalMs, decimals))
            << driver->GetErrorText();
        ASSERT_NE(0, engine.Start());
    }
    void TearDown() override
    {
        engine.Stop();
        simulator.Stop();
    }
    std::vector<CGetBuffer> Scans(std::size_t count)
    {
        std::vector<CGetBuffer> scans;
        EXPECT_TRUE(WaitUntil([&] {
            std::vector<CGetBuffer> more;
            engine.FetchScans(more);
            for (CGetBuffer& scan : more)
                scans.push_back(std::move(scan));
            return scans.size() >= count;
        }, 20000));
        return scans;
    }

    FastClock clock { 2026, 4, 1, 9, 0, 0, 10 };
    TraceRecordingHost host { false };
    zmosim::MelsecSimulator simulator;
    CMelsecPLC* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

TEST_F(MelsecEngine, DisplayScansCarryTheControllersSteppingValues)
{
    const std::vector<CGetBuffer> scans = Scans(10);
    ASSERT_GE(scans.size(), 10u);
    for (std::size_t n = 2; n < scans.size(); ++n) {
        const CGetBuffer& scan = scans[n];
        const double rise = scan.GetChannelValue(kD100) - scans[n - 1].GetChannelValue(kD100);
        EXPECT_GE(rise, 0) << n;
        EXPECT_NEAR(std::round(rise), rise, 1e-9) << "whole steps of D100: " << n;
        EXPECT_NEAR(42.0, scan.GetChannelValue(kD109), 1e-9) << n;
        const double bit = scan.GetChannelValue(kM0);
        EXPECT_TRUE(bit == 0 || bit == 1) << n;
        EXPECT_EQ(0, scan.GetChannelValue(kM0 + 1)) << n;
    }
    EXPECT_GT(scans.back().GetChannelValue(kD100), scans[1].GetChannelValue(kD100));
}

TEST_F(MelsecEngine, AClosedConnectionRecovers)
{
    Scans(3);
    simulator.CloseNext();
    ASSERT_TRUE(WaitUntil([&] { return simulator.Connections() == 2; }, 20000));
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, kMelsec, 20000));
    const std::vector<CGetBuffer> scans = Scans(3);
    EXPECT_NEAR(42.0, scans.back().GetChannelValue(kD109), 1e-9);
}

} // namespace
} // namespace zmotest
