#include "drivers/dx_plc/ControllerEngineFixture.h"

#include "acquisition/engine/DeviceKind.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "sim/dx_plc/MpPlcSimulator.h"

#include <gtest/gtest.h>

#include <mutex>

namespace zmotest {
namespace {

constexpr int kMpPlcEngineWordChannels = 10;
constexpr int kMpPlcEngineBitChannels = 16;
constexpr int kMw29000 = kReferenceChannels;
constexpr int kMw29009 = kMw29000 + kMpPlcEngineWordChannels - 1;
constexpr int kMb296000 = kMw29000 + kMpPlcEngineWordChannels;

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
            simulator.Controller().SetRegister(29009, kHeldValue);
        }
        ASSERT_TRUE(simulator.StartTcp());
        driver = new CCPMPPlc;
        driver->Context().GetWordNum = kMpPlcEngineWordChannels;
        driver->Context().GetWordNum2 = kMpPlcEngineBitChannels;
        driver->Context().Interval = kIntervalMs;
        driver->Context().Socket.SetTimeout(1);
        StartEngine(driver, DeviceKind::MpPlc, kMpPlcEngineWordChannels + kMpPlcEngineBitChannels);
    }

    CCPMPPlc* driver = nullptr;
};

TEST_F(MpPlcEngine, DisplayScansCarryTheControllersSteppingValues)
{
    ExpectSteppingScans(kMw29000, kMw29009, kMb296000, kMb296000 + 15);
}

TEST_F(MpPlcEngine, AClosedConnectionRecovers)
{
    ExpectRecoveryAfterClose(kMw29009);
}

TEST_F(MpPlcEngine, AStalledControllerIsRecordedAsNoDataNotAsItsLastRead)
{
    ExpectStallRecordedAsNoData(kMw29000, kMw29009);
}

} // namespace
} // namespace zmotest
