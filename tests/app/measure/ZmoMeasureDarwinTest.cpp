// A DARWIN unit on loopback recorded by the instrument build, which then
// trickles its data answer a byte now and then: the termination signal still
// ends the program within 5 s, with the records so far whole.

#include "UnitRecordingRun.h"

#include "acquisition/engine/DeviceKind.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "core/TextUtility.h"
#include "drivers/common/CommSettings.h"
#include "drivers/darwin/CDarwin.h"
#include "sim/darwin/DarwinSimulator.h"
#include "support/Mx100TestLibraries.h"
#include "support/TmctlTestLibraries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kDarwinRunChannels = 10;
constexpr int kDarwinRunIntervalMs = 1000;
constexpr int kDarwinRunRecords = 2;

bool IsDarwinDataRequest(const std::string& line)
{
    for (const char* prefix : { "FM1", "EF1", "_D0" })
        if (line.rfind(prefix, 0) == 0)
            return true;
    return false;
}

class DarwinProgramRun : public zmotest::UnitRecordingRun {
protected:
    void SetUp() override
    {
        UnitRecordingRun::SetUp();
        zmotest::PlaceTmctlLibraries();
        zmotest::PlaceMx100Libraries();
        {
            const std::lock_guard<std::mutex> lock(simulator.UnitLock());
            zmosim::DarwinSimUnit& unit = simulator.Unit();
            unit.SetModule(0, 1, 0x10);
            for (int channel = 1; channel <= kDarwinRunChannels; ++channel)
                unit.channels.push_back({ 'N', FormatText("%03d", channel), "mV", 2 });
            unit.clock = [] { return CAcquisitionClock::Current().NowMilliseconds(); };
        }
        ASSERT_TRUE(simulator.StartTcp());
    }
    void TearDown() override { simulator.Stop(); }

    CV4Logger* SavedUnit()
    {
        CV4Logger* driver = CreateDarwinDriver();
        CommSettings line;
        line.Address = "127.0.0.1";
        driver->SetCommSettings(line);
        driver->SetPort(simulator.Port());
        driver->SetInterval(kDarwinRunIntervalMs);
        driver->SetModuleType(0, 1);
        return driver;
    }

    long DataRequests()
    {
        const std::vector<std::string> lines = simulator.Received();
        return std::count_if(lines.begin(), lines.end(), IsDarwinDataRequest);
    }

    zmosim::DarwinSimulator simulator;
};

TEST_F(DarwinProgramRun, ATerminationSignalEndsTheProgramSoonWhileTheUnitTricklesItsAnswer)
{
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(SavedUnit(), DeviceKind::Darwin, kDarwinRunIntervalMs, failure))
        << failure;
    MeasureRecords(
        kDarwinRunRecords,
        [&] {
            const long asked = DataRequests();
            // A length word of 200 bytes, then a byte every 200 ms, whichever data request comes next.
            for (const char* prefix : { "FM1", "EF1", "_D0" })
                simulator.TrickleNext(prefix, std::string("\xc8\0", 2), "\x01", 200);
            for (int waited = 0; waited < 10000 && DataRequests() == asked; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_GT(DataRequests(), asked) << "the reader waits on the trickling answer";
        },
        5000);
    ExpectWholeRecords(kDarwinRunRecords);
}

} // namespace
