#include "drivers/dx_plc/ControllerEngineFixture.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "sim/dx_plc/MelsecSimulator.h"

#include <gtest/gtest.h>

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
            simulator.Controller().SetWord('D', 109, kHeldValue);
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
    ExpectSteppingScans(kD100, kD109, kM0, kM0 + 1);
}

TEST_F(MelsecEngine, AClosedConnectionRecovers)
{
    ExpectRecoveryAfterClose(kD109);
}

} // namespace
} // namespace zmotest
