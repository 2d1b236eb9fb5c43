// A MELSEC and an MP-series controller recorded by the instrument build of
// ZmoMeasure from their simulators, each as the only unit of a saved
// condition: the program's own device-type table holds both families. The
// data file holds a newer read of the controller in every record, or no data;
// whatever the controller does, the termination signal ends the program
// within 5 s and the records so far stay whole.

#include "UnitRecordingRun.h"

#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/ScanValues.h"
#include "drivers/dx_plc/CCPMPPlc.h"
#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CPMPPlcContext.h"
#include "sim/dx_plc/MelsecSimulator.h"
#include "sim/dx_plc/MpPlcSimulator.h"
#include "win/io/FileSystem.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kPlcMelsecKind = 11;
constexpr int kPlcMpKind = 16;
constexpr int kPlcIntervalMs = 100;
constexpr int kPlcWords = 10;
constexpr int kPlcBits = 16;
constexpr int kPlcRecords = 20;
constexpr int kPlcHeld = 42;

// Ten words from D100 and sixteen bits from M0, read at the run's interval.
CMelsecPLC* MelsecOn(int port)
{
    auto* driver = new CMelsecPLC;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(port);
    driver->SetInterval(kPlcIntervalMs);
    driver->SetModuleIntervals(kPlcIntervalMs);
    driver->SetRegisterBlock(0, "D000100", "D000109");
    driver->SetRegisterBlock(1, "M000000", "M000015");
    driver->BuildRegisterBlocks();
    return driver;
}

// Ten registers from 29000 and sixteen from 296000, read at the run's interval.
CCPMPPlc* MpOn(int port)
{
    auto* driver = new CCPMPPlc;
    driver->SetIPAddress("127.0.0.1");
    driver->SetPort(port);
    driver->SetInterval(kPlcIntervalMs);
    driver->Context().Interval = kPlcIntervalMs;
    driver->Context().GetWordNum = kPlcWords;
    driver->Context().GetWordNum2 = kPlcBits;
    driver->RebuildChannels();
    return driver;
}

// The data file keeps a scan's values, not its flags: a scan without a new
// read is recorded with the invalid marker in every word channel.
bool IsPlcRecordWithoutARead(const CGetBuffer& scan, int index)
{
    if (scan.GetChannelStatus(kPlcWords - 1) == kStatusOrdinary)
        return false;
    for (int channel = 0; channel < kPlcWords; ++channel)
        EXPECT_NE(kStatusOrdinary, scan.GetChannelStatus(channel)) << "record " << index << " channel " << channel + 1;
    return true;
}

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
            if (IsPlcRecordWithoutARead(scan, index)) {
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
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(MelsecOn(simulator.Port()), kPlcMelsecKind, kPlcIntervalMs, failure))
        << failure;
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
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(MpOn(simulator.Port()), kPlcMpKind, kPlcIntervalMs, failure)) << failure;
    MeasureRecords(kPlcRecords);
    ExpectRecordedReads();
    simulator.Stop();
}

// What the controller does with the request being read when the program is asked to end.
enum class ControllerHold { Trickle, Stall, Flood };

constexpr int kPlcTrickleGapMs = 500;
constexpr int kPlcEndRecords = 3;
constexpr DWORD kPlcEndLimitMs = 5000;

template <class Simulator> void HoldNextRequest(Simulator& simulator, ControllerHold hold)
{
    switch (hold) {
    case ControllerHold::Trickle:
        simulator.TrickleNext(kPlcTrickleGapMs);
        return;
    case ControllerHold::Stall:
        simulator.StallNext();
        return;
    case ControllerHold::Flood:
        simulator.FloodNext(std::string(), std::string(64, '\x5a'));
        return;
    }
}

// Waits until the controller has taken the request after the hold was armed: the reader is then on it.
void WaitForTheHeldRequest(const std::function<std::size_t()>& requests, std::size_t before)
{
    for (int waited = 0; waited < 10000 && requests() <= before; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_GT(requests(), before) << "the reader reaches the held request";
}

class ControllerEndUnderAHold : public ZmoMeasureControllers, public testing::WithParamInterface<ControllerHold> {
protected:
    // The program records, the controller holds the next request, and the termination signal then ends the
    // program within 5 s, with the records so far whole.
    template <class Simulator> void EndWhileHeld(Simulator& simulator, const std::function<std::size_t()>& requests)
    {
        MeasureRecords(
            kPlcEndRecords,
            [&] {
                const std::size_t before = requests();
                HoldNextRequest(simulator, GetParam());
                WaitForTheHeldRequest(requests, before);
            },
            kPlcEndLimitMs);
        ExpectWholeRecords(kPlcEndRecords);
    }
};

TEST_P(ControllerEndUnderAHold, ATerminationSignalEndsTheProgramSoonWhateverAMelsecControllerDoes)
{
    zmosim::MelsecSimulator simulator;
    ASSERT_TRUE(simulator.StartTcp());
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(MelsecOn(simulator.Port()), kPlcMelsecKind, kPlcIntervalMs, failure))
        << failure;
    EndWhileHeld(simulator, [&] { return simulator.Frames().size(); });
    simulator.Stop();
}

TEST_P(ControllerEndUnderAHold, ATerminationSignalEndsTheProgramSoonWhateverAnMpSeriesControllerDoes)
{
    zmosim::MpPlcSimulator simulator;
    ASSERT_TRUE(simulator.StartTcp());
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(MpOn(simulator.Port()), kPlcMpKind, kPlcIntervalMs, failure)) << failure;
    EndWhileHeld(simulator, [&] { return simulator.Requests().size(); });
    simulator.Stop();
}

INSTANTIATE_TEST_SUITE_P(Holds, ControllerEndUnderAHold,
    testing::Values(ControllerHold::Trickle, ControllerHold::Stall, ControllerHold::Flood),
    [](const testing::TestParamInfo<ControllerHold>& info) {
        switch (info.param) {
        case ControllerHold::Trickle:
            return std::string("Trickle");
        case ControllerHold::Stall:
            return std::string("Stall");
        case ControllerHold::Flood:
            return std::string("Flood");
        }
        return std::string();
    });

// A controller that drops the line or answers junk without end mid-run: the program gives the unit up on the
// communication-error path, which shows the user its notice, and the records so far stay whole.
enum class ControllerFault { Close, Junk };

template <class Simulator> void FailNextRequest(Simulator& simulator, ControllerFault fault)
{
    if (fault == ControllerFault::Close) {
        for (int request = 0; request < 8; ++request)
            simulator.CloseNext();
        return;
    }
    simulator.FloodNext(std::string(), std::string(64, '\xa5'));
}

class ControllerLostMidRun : public ZmoMeasureControllers, public testing::WithParamInterface<ControllerFault> {
protected:
    template <class Simulator> void LoseWhileRecording(Simulator& simulator)
    {
        MeasureRecords(kPlcEndRecords, [&] {
            FailNextRequest(simulator, GetParam());
            EXPECT_TRUE(WaitForLogLine("1 台目通信エラー停止")) << Log();
        });
        ExpectWholeRecords(kPlcEndRecords);
    }
};

TEST_P(ControllerLostMidRun, AMelsecControllerLostMidRunIsGivenUpOnTheCommunicationErrorPath)
{
    zmosim::MelsecSimulator simulator;
    ASSERT_TRUE(simulator.StartTcp());
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(MelsecOn(simulator.Port()), kPlcMelsecKind, kPlcIntervalMs, failure))
        << failure;
    LoseWhileRecording(simulator);
    simulator.Stop();
}

TEST_P(ControllerLostMidRun, AnMpSeriesControllerLostMidRunIsGivenUpOnTheCommunicationErrorPath)
{
    zmosim::MpPlcSimulator simulator;
    ASSERT_TRUE(simulator.StartTcp());
    std::string failure;
    ASSERT_TRUE(zmotest::WriteUnitCondition(MpOn(simulator.Port()), kPlcMpKind, kPlcIntervalMs, failure)) << failure;
    LoseWhileRecording(simulator);
    simulator.Stop();
}

INSTANTIATE_TEST_SUITE_P(Faults, ControllerLostMidRun, testing::Values(ControllerFault::Close, ControllerFault::Junk),
    [](const testing::TestParamInfo<ControllerFault>& info) {
        return std::string(info.param == ControllerFault::Close ? "Close" : "Junk");
    });

} // namespace
