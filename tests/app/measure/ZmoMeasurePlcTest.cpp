// A MELSEC and an MP-series controller recorded by the instrument build of
// ZmoMeasure from their simulators, each as the only unit of a saved
// condition: the program's own device-type table holds both families. The
// data file holds a newer read of the controller in every record, or no data.

#include "UnitRecordingRun.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "sim/dx_plc/MelsecSimulator.h"
#include "sim/dx_plc/MpPlcSimulator.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kPlcMelsecKind = 11;
constexpr int kPlcMpKind = 16;
constexpr int kPlcIntervalMs = 100;
constexpr int kPlcWords = 10;
constexpr int kPlcBits = 16;
constexpr int kPlcRecords = 20;
constexpr int kPlcHeld = 42;

class ZmoMeasureControllers : public zmotest::UnitRecordingRun {
protected:
    // The records: the first channel rises with every read, the last word
    // channel holds kPlcHeld (at its channel's decimals) throughout; a record
    // without a new read carries no data.
    void ExpectRecordedReads()
    {
        const std::vector<win::FileEntry> files = win::FindFiles(DataFolder() + "/*.SBD");
        ASSERT_EQ(1u, files.size());
        CZmDataFile recorded;
        ASSERT_TRUE(recorded.Open(DataFolder() + "/" + files[0].name, CZmDataFile::kModeRead));
        ASSERT_EQ(kPlcWords + kPlcBits, recorded.GetChannelMax());
        ASSERT_GE(recorded.GetRecordCount(), kPlcRecords);
        int noData = 0;
        double last = -1e30;
        double held = 0;
        for (int index = 0; index < recorded.GetRecordCount(); ++index) {
            CGetBuffer scan;
            ASSERT_GT(recorded.ReadRecord(index, scan), 0) << index;
            if (scan.GetChannelFlag(kPlcWords - 1, 0) != 0) {
                ++noData;
                continue;
            }
            if (held == 0)
                held = scan.GetChannelValue(kPlcWords - 1);
            EXPECT_GT(held, 0) << index;
            EXPECT_EQ(held, scan.GetChannelValue(kPlcWords - 1)) << index;
            EXPECT_GT(scan.GetChannelValue(0), last) << "a newer read in every record: " << index;
            last = scan.GetChannelValue(0);
        }
        EXPECT_LE(noData, recorded.GetRecordCount() / 4);
    }
};

TEST_F(ZmoMeasureControllers, TheInstrumentProgramRecordsAMelsecController)
{
    zmosim::MelsecSimulator simulator;
    {
        const std::lock_guard<std::mutex> lock(simulator.UnitLock());
        simulator.Controller().StepOnRead('D', 100, 1);
        simulator.Controller().SetWord('D', 109, kPlcHeld);
    }
    ASSERT_TRUE(simulator.StartTcp());
    auto* driver = new CMelsecPLC;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(simulator.Port());
    driver->SetInterval(kPlcIntervalMs);
    driver->SetModuleIntervals(kPlcIntervalMs);
    driver->SetRegisterBlock(0, "D000100", "D000109");
    driver->SetRegisterBlock(1, "M000000", "M000015");
    driver->BuildRegisterBlocks();
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, kPlcMelsecKind, kPlcIntervalMs, failure)) << failure;
    MeasureRecords(kPlcRecords);
    ExpectRecordedReads();
    simulator.Stop();
}

TEST_F(ZmoMeasureControllers, TheInstrumentProgramRecordsAnMpSeriesController)
{
    zmosim::MpPlcSimulator simulator;
    {
        const std::lock_guard<std::mutex> lock(simulator.UnitLock());
        simulator.Controller().StepOnRead(29000, 1);
        simulator.Controller().SetRegister(29009, kPlcHeld);
    }
    ASSERT_TRUE(simulator.StartTcp());
    auto* driver = new CCPMPPlc;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(simulator.Port());
    driver->SetInterval(kPlcIntervalMs);
    driver->Context().Interval = kPlcIntervalMs;
    driver->Context().GetWordNum = kPlcWords;
    driver->Context().GetWordNum2 = kPlcBits;
    driver->RebuildChannels();
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(driver, kPlcMpKind, kPlcIntervalMs, failure)) << failure;
    MeasureRecords(kPlcRecords);
    ExpectRecordedReads();
    simulator.Stop();
}

} // namespace
