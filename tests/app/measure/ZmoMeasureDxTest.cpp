// A DX recorder on loopback recorded by the instrument build, which then
// trickles its FIFO answer a byte now and then: the termination signal still ends the
// program within 5 s, with the records so far whole.

#include "UnitRecordingRun.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/engine/DeviceKind.h"
#include "drivers/common/CommSettings.h"
#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/CDXSeriesRangeInfo.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "sim/dx_plc/DxSimulator.h"
#include "support/Mx100TestLibraries.h"
#include "support/TmctlTestLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kDxModel104 = 1;
constexpr int kDxRunChannels = 4;
constexpr int kDxRunIntervalMs = 500;
constexpr int kDxRunRecords = 2;
constexpr char kDxRunPortVariable[] = "ZMO_DX_PORT";

class DxProgramRun : public zmotest::UnitRecordingRun {
protected:
    void SetUp() override
    {
        UnitRecordingRun::SetUp();
        zmotest::PlaceTmctlLibraries();
        zmotest::PlaceMx100Libraries();
        {
            const std::lock_guard<std::mutex> lock(simulator.UnitLock());
            zmosim::DxSimRecorder& recorder = simulator.Recorder();
            recorder.unit.modelName = "DX104";
            recorder.unit.channels = kDxRunChannels;
            zmosim::DxSimFifo& fifo = recorder.fifo;
            for (int channel = 0; channel < kDxRunChannels; ++channel) {
                zmosim::DxSimChannel c;
                c.value = 100 * (channel + 1);
                c.step = 1;
                fifo.channels.push_back(c);
            }
            fifo.scanIntervalMs = kDxRunIntervalMs;
            const long long now = CAcquisitionClock::Current().NowMilliseconds();
            fifo.clockMs = (now / kDxRunIntervalMs + 1) * kDxRunIntervalMs;
            fifo.clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
        }
        ASSERT_TRUE(simulator.StartTcp());
        ::setenv(kDxRunPortVariable, std::to_string(simulator.Port()).c_str(), 1);
    }
    void TearDown() override
    {
        simulator.Stop();
        ::unsetenv(kDxRunPortVariable);
    }

    // The recorder as the device list keeps it: FIFO reading at the measurement's interval.
    static CDXSeries* SavedRecorder()
    {
        auto* driver = static_cast<CDXSeries*>(CreateDxDriver());
        driver->SetTargetLogger(kDxModel104);
        driver->ApplyModel();
        CommSettings line;
        line.Address = "127.0.0.1";
        line.Port = DXSeriesContext::kDefaultPort;
        driver->SetCommSettings(line);
        driver->Context().DXInterval = kDxRunIntervalMs;
        driver->SetInterval(kDxRunIntervalMs);
        for (int channel = 0; channel < kDxRunChannels; ++channel) {
            CDXSeriesRangeInfo& record = driver->Context().RangeInfo[static_cast<std::size_t>(channel)];
            double lower = 0.0;
            double upper = 0.0;
            int decimals = 0;
            EXPECT_TRUE(driver->GetRangeLimits("VOLT", "2V", lower, upper, decimals));
            record.Mode = "VOLT";
            record.Range = "2V";
            record.RangeFlp = decimals;
            record.SetRangeMin(lower);
            record.SetRangeMax(upper);
            record.ScalePoint = decimals;
        }
        return driver;
    }

    long FifoReads()
    {
        const std::vector<std::string> lines = simulator.Received();
        return std::count_if(
            lines.begin(), lines.end(), [](const std::string& line) { return line.rfind("FF GET", 0) == 0; });
    }

    zmosim::DxSimulator simulator;
};

TEST_F(DxProgramRun, ATerminationSignalEndsTheProgramSoonWhileTheRecorderTricklesItsAnswer)
{
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(SavedRecorder(), DeviceKind::Dx, kDxRunIntervalMs, failure)) << failure;
    MeasureRecords(
        kDxRunRecords,
        [&] {
            const long read = FifoReads();
            // A head of one block of 200 bytes that fits, then a byte every 200 ms.
            std::string head("EB\r\n", 4);
            head += std::string(8, '\0') + std::string("\x01\0\xc8\0", 4);
            simulator.TrickleNext("FF GET", head, "\x01", 200);
            for (int waited = 0; waited < 10000 && FifoReads() == read; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_GT(FifoReads(), read) << "the reader waits on the trickling answer";
        },
        5000);
    ExpectWholeRecords(kDxRunRecords);
}

} // namespace
