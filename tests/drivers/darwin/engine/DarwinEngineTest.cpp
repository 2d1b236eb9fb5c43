#include "drivers/darwin/DarwinMedia.h"
#include "drivers/darwin/DarwinTestDriver.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/transports/GpibLibrary.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "sim/darwin/DarwinSimGpibInstrument.h"
#include "sim/darwin/DarwinSimulator.h"
#include "sim/gpib/GpibStandIn.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zmotest {
namespace {

using zmosim::DarwinSimUnit;

constexpr int kIntervalMs = 1000;
constexpr int kChannels = 10;

// The unit scans once a second: a scan's values are those of its second.
// The channels are VOLT 2V records, of four decimals.
void ExpectUnitScans(const std::vector<CGetBuffer>& scans)
{
    // Minus one stands for no scan yet, so the first scan may carry any time and only the later
    // ones must follow by one interval.
    long long previous = -1;
    for (const CGetBuffer& scan : scans) {
        EXPECT_TRUE(previous < 0 || previous + kIntervalMs == scan.GetTimeMs()) << "each unit scan once, in order";
        previous = scan.GetTimeMs();
        // The buffer counts channels from 0 and the unit from 1. A raw value of 12345 is expected
        // as 1.2345.
        for (int channel = 0; channel < kChannels; ++channel)
            EXPECT_DOUBLE_EQ(
                DarwinSimUnit::ValueOf(scan.GetTimeMs() / 1000, channel + 1) / 10000.0, scan.GetChannelValue(channel))
                << "channel " << channel + 1;
    }
}

class DarwinEngine : public testing::Test {
protected:
    // The simulator has to be started before the driver is made, because the driver is built with
    // the port the simulator listens on.
    void SetUp() override
    {
        FitScanningModule(simulator->Unit(), kChannels);
        ASSERT_TRUE(simulator->StartTcp());
        driver = DarwinTestDriver::OnTcp(simulator->Port());
        AddUnit(driver);
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
    }
    void TearDown() override
    {
        // The engine stops first, while the unit can still take the commands that end the FIFO.
        engine.Stop();
        simulator->Stop();
    }
    void AddUnit(CDarwin* unit)
    {
        unit->SetInterval(kIntervalMs);
        unit->SetModuleType(0, 1);
        devices.AddLogger(unit);
    }

    // Declared first, so the clock is in place before the other members are built and is destroyed
    // after them.
    FastClock clock { 2026, 4, 1, 9, 0, 0, 20 };
    DarwinTestHost host;
    std::unique_ptr<zmosim::DarwinSimulator> simulator = std::make_unique<zmosim::DarwinSimulator>();
    DarwinTestDriver* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    // Declared last and so destroyed first: it holds pointers to the condition, the device list
    // and the notify object above.
    CSamplingThread engine { &condition };
};

TEST_F(DarwinEngine, DisplayScansCarryTheUnitsValuesAndTimesAndStopEndsTheFifo)
{
    devices.FillConditionChannels(condition, false);
    ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    EXPECT_EQ(2, decimals[0]) << "the unit's decimals";
    // The FIFO start names channels 001 to 010, which has to agree with kChannels.
    ASSERT_TRUE(simulator->WaitForLine("_F0,001,010,1,0,2"));
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetNewScanCount() >= 2; }));
    std::vector<CGetBuffer> scans;
    ASSERT_GE(engine.FetchScans(scans), 2);
    ExpectUnitScans(scans);
    engine.Stop();
    ASSERT_TRUE(simulator->WaitForLine("_F1"));
    // The closing commands arrive on the simulator's side in their own time. Waiting for UD0 makes
    // sure the list is complete before its last two entries are compared.
    ASSERT_TRUE(WaitUntil([&] { return simulator->Received().back() == "UD0"; }));
    const std::vector<std::string> received = simulator->Received();
    ASSERT_GE(received.size(), 2u);
    EXPECT_EQ(received[received.size() - 2], "_F1");
    EXPECT_EQ(received.back(), "UD0");
    EXPECT_FALSE(driver->IsConnected());
}

// Beside a reference instrument, so that the engine runs on while the unit is away.
class DarwinBesideReference : public DarwinEngine {
protected:
    void SetUp() override
    {
        // Added before the base SetUp adds the unit, so the reference is device 0 and the unit
        // device 1. The condition's channels are filled only after both are in the list.
        devices.AddLogger(new ScriptedDriver(true, 4, kIntervalMs));
        DarwinEngine::SetUp();
        devices.FillConditionChannels(condition, false);
    }
};

// Index of the unit in the device list, used for its buffered scans, its notices and its log
// entry.
constexpr int kDarwin = 1;

TEST_F(DarwinBesideReference, ABlockCutMidwayIsReadAgainAndAUnitAwayLongerIsRecovered)
{
    ASSERT_EQ(0, engine.PrepareAcquisition(2, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 3; }));
    // Drops the connection after 6 bytes of the reply to _D0. A second connection then shows that
    // the driver has come back by itself, and the scans after it show whether the broken block was
    // read again.
    simulator->CloseAfterBytes("_D0", 6);
    ASSERT_TRUE(WaitUntil([&] { return simulator->Connections() == 2; }));
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 12; }, 10000));
    const auto taken = TakeBuffered(engine, kDarwin);
    ASSERT_FALSE(taken.empty());
    long long previous = -1;
    for (const LOGGER_SAMPLE& scan : taken) {
        // Times here step by 1 and go straight into ValueOf, unlike the millisecond times of
        // CGetBuffer. A repeated scan gives a step of 0 and a lost one a step of 2.
        EXPECT_TRUE(previous < 0 || previous + 1 == scan.time) << "no scan twice, none lost";
        previous = scan.time;
        std::int16_t first = 0;
        scan.ReadValue(0, first);
        EXPECT_EQ(first, DarwinSimUnit::ValueOf(scan.time, 1));
    }

    // The new simulator must listen on the old port, the one the driver was built with. The lost
    // notice is awaited first, so that the unit's return counts as a recovery and not as a brief
    // cut.
    const int port = simulator->Port();
    simulator->Stop();
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceLost, kDarwin));
    simulator = std::make_unique<zmosim::DarwinSimulator>();
    FitScanningModule(simulator->Unit(), kChannels);
    ASSERT_TRUE(simulator->StartTcp(port));
    ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, kDarwin, 10000));
    const std::vector<std::string> received = simulator->Received();
    const auto started = std::find(received.begin(), received.end(), "_F0,001,010,1,0,2");
    ASSERT_NE(received.end(), started);
    // Searches only the lines before the FIFO start, so a result equal to "started" means that no
    // SD line came earlier.
    EXPECT_NE(started, std::find_if(received.begin(), started, [](const std::string& line) {
        return line.rfind("SD", 0) == 0;
    })) << "the clock is set again before the FIFO starts";
    EXPECT_NE(ReadFileBytes(GetLogFilePath()).find(FormatText("%d:error Recovery", kDarwin)), std::string::npos);
}

// Two units on one stand-in board, each read by its own reader thread.
class DarwinGpibEngine : public DarwinEngine {
protected:
    void SetUp() override
    {
        // Does not call the base SetUp: the TCP simulator stays unstarted, and the two instruments
        // take addresses 1 and 2 on board 0. TearDown likewise resets the library only after the
        // engine's threads have stopped using it.
        GpibLibrary::Reset();
        for (int unit = 0; unit < 2; ++unit) {
            FitScanningModule(instruments[unit].unit, kChannels);
            standIn.Attach(0, unit + 1, &instruments[unit]);
            units[unit] = new DarwinTestDriver(2, unit + 1);
            AddUnit(units[unit]);
        }
        devices.FillConditionChannels(condition, false);
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
    }
    void TearDown() override
    {
        engine.Stop();
        GpibLibrary::Reset();
    }

    GpibStandIn standIn { zmotest::BuildFile(GPIB_STAND_IN), TestFolder() };
    zmosim::DarwinSimGpibInstrument instruments[2];
    DarwinTestDriver* units[2] = {};
};

TEST_F(DarwinGpibEngine, TwoUnitsOnOneBoardNeverInterleave)
{
    ASSERT_EQ(0, engine.PrepareAcquisition(2, 0, kIntervalMs, decimals)) << units[0]->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetNewScanCount() >= 4; }, 10000));
    std::vector<CGetBuffer> scans;
    ASSERT_GE(engine.FetchScans(scans), 4);
    engine.Stop();
    EXPECT_EQ(standIn.Violations(0), 0);
}

} // namespace
} // namespace zmotest
