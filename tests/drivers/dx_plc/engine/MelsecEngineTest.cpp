#include "drivers/dx_plc/ControllerEngineFixture.h"

#include "acquisition/engine/DeviceKind.h"
#include "core/OperationLog.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "support/TestFiles.h"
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
        driver->Context().Socket.SetTimeout(1);
        // A default channel reads -30000 to 30000 as -300.00 to 300.00.
        registerUnit = 0.01;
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

TEST_F(MelsecEngine, AStalledControllerIsRecordedAsNoDataNotAsItsLastRead)
{
    ExpectStallRecordedAsNoData(kD100, kD109);
}

// The controller refuses one read with its end code: that scan carries no
// data and is logged with the code; the connection and the measurement go on.
TEST_F(MelsecEngine, ARefusedReadCostsOneScanNotTheMeasurement)
{
    Scans(3);
    simulator.FailNext(0xC051);
    const std::vector<CGetBuffer> scans = Scans(15);
    int noData = 0;
    for (const CGetBuffer& scan : scans)
        noData += IsNoDataValue(scan, kD109) ? 1 : 0;
    EXPECT_GE(noData, 1);
    EXPECT_LE(noData, 2) << "the refused read and at most the scan that waited for it";
    EXPECT_NEAR(HeldReading(), scans.back().GetChannelValue(kD109), 1e-9);
    EXPECT_EQ(1, simulator.Connections()) << "the line stays up";
    for (const auto& post : notify.Posts())
        EXPECT_NE(CSamplingNotify::kDeviceLost, post.first);
    EXPECT_NE(std::string::npos, ReadFileBytes(GetLogFilePath()).find("終了コード C051"));
}

} // namespace
} // namespace zmotest
