#include "ControllerEngineFixture.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "sim/dx_plc/MelsecSimulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <mutex>

namespace zmotest {
namespace {

constexpr int kWordChannels = 10;
constexpr int kBitChannels = 16;
constexpr int kD100 = kReferenceChannels;
constexpr int kD109 = kD100 + kWordChannels - 1;
constexpr int kM0 = kD100 + kWordChannels;

// A controller of ten 16-bit registers and sixteen bits measured by the
// engine on its instrument path beside a reference instrument; D100 rises by
// 1 and M0 toggles on every read.
class MelsecEngine : public ControllerEngineTest<zmosim::MelsecSimulator> {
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
        driver->SetRegisterBlock(0, "D000100", "D000109");
        driver->SetRegisterBlock(1, "M000000", "M000015");
        driver->SetModuleIntervals(kIntervalMs);
        StartEngine(driver, DeviceKind::Melsec, kWordChannels + kBitChannels);
    }

    CMelsecPLC* driver = nullptr;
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
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, kController, 20000));
    const std::vector<CGetBuffer> scans = Scans(3);
    EXPECT_NEAR(42.0, scans.back().GetChannelValue(kD109), 1e-9);
}

} // namespace
} // namespace zmotest
