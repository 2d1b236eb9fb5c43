#include "ControllerEngineFixture.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "sim/dx_plc/MpPlcSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace zmotest {
namespace {

constexpr int kWordChannels = 10;
constexpr int kBitChannels = 16;
constexpr int kMw29000 = kReferenceChannels;
constexpr int kMw29009 = kMw29000 + kWordChannels - 1;
constexpr int kMb296000 = kMw29000 + kWordChannels;

// A controller of ten registers and sixteen bits measured by the engine on
// its instrument path beside a reference instrument; MW29000 rises by 1 and
// MW29600 by 1 on every read, so that its lowest bit toggles.
class MpPlcEngine : public ControllerEngineTest<zmosim::MpPlcSimulator> {
protected:
    void SetUp() override
    {
        {
            std::lock_guard<std::mutex> guard(simulator.UnitLock());
            simulator.Controller().StepOnRead(29000, 1);
            simulator.Controller().StepOnRead(29600, 1);
            simulator.Controller().SetRegister(29009, 42);
        }
        ASSERT_TRUE(simulator.StartTcp());
        driver = new CCPMPPlc;
        driver->Context().GetWordNum = kWordChannels;
        driver->Context().GetWordNum2 = kBitChannels;
        driver->Context().Interval = kIntervalMs;
        StartEngine(driver, DeviceKind::MpPlc, kWordChannels + kBitChannels);
    }

    CCPMPPlc* driver = nullptr;
};

TEST_F(MpPlcEngine, DisplayScansCarryTheControllersSteppingValues)
{
    const std::vector<CGetBuffer> scans = Scans(10);
    ASSERT_GE(scans.size(), 10u);
    for (std::size_t n = 2; n < scans.size(); ++n) {
        const CGetBuffer& scan = scans[n];
        const double rise = scan.GetChannelValue(kMw29000) - scans[n - 1].GetChannelValue(kMw29000);
        EXPECT_GE(rise, 0) << n;
        EXPECT_NEAR(std::round(rise), rise, 1e-9) << "whole steps of MW29000: " << n;
        EXPECT_NEAR(42.0, scan.GetChannelValue(kMw29009), 1e-9) << n;
        const double bit = scan.GetChannelValue(kMb296000);
        EXPECT_TRUE(bit == 0 || bit == 1) << n;
        EXPECT_EQ(0, scan.GetChannelValue(kMb296000 + 15)) << n;
    }
    EXPECT_GT(scans.back().GetChannelValue(kMw29000), scans[1].GetChannelValue(kMw29000));
}

TEST_F(MpPlcEngine, AClosedConnectionRecovers)
{
    Scans(3);
    simulator.CloseNext();
    ASSERT_TRUE(WaitUntil([&] { return simulator.Connections() == 2; }, 20000));
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, kController, 20000));
    const std::vector<CGetBuffer> scans = Scans(3);
    EXPECT_NEAR(42.0, scans.back().GetChannelValue(kMw29009), 1e-9);
}

} // namespace
} // namespace zmotest
