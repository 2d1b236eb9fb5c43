#include "drivers/wt/WtUnitFixture.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/OperationLog.h"
#include "drivers/wt/CWtSeries.h"
#include "model/CConditionInfoAll.h"
#include "sim/wt/WtSimulator.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace zmotest {
namespace {

constexpr int kIntervalMs = 100;
constexpr int kItems = 4;
constexpr int kPrefixed = 1;

struct Item {
    const char* function;
    int element;
    int order;
};

constexpr Item kMeterItems[kItems] = { { "URMS", 1, 0 }, { "IRMS", 1, 0 }, { "P", 1, 0 }, { "UK", 1, 5 } };

// One WT1800 of a condition, its items sent at the start, measured by the
// engine on its instrument path.
class WtEngine : public wttest::TmctlBoundTest {
protected:
    void SetUp() override
    {
        TmctlBoundTest::SetUp();
        SetLogFolder(TestFolder());
        simulator.Meter().Config().options = "G5";
        simulator.Meter().Config().clock = wttest::AcquisitionMilliseconds;
        ASSERT_TRUE(simulator.StartTcp());
        host.sendRanges = true;
        driver = new CWtSeries;
        driver->Context().CommType = WtSeriesContext::kEthernet;
        driver->SetIPAddress(simulator.Address());
        driver->SetInterval(kIntervalMs);
        driver->SetEquipment("WT1800");
        driver->GetHarmInfo().Enable = true;
        driver->SetNumOfItem(kItems);
        for (int n = 0; n < kItems; ++n) {
            auto* record = static_cast<CWtSeriesRangeInfo*>(driver->GetRangeInfo(n));
            record->Function = kMeterItems[n].function;
            record->Element = std::to_string(kMeterItems[n].element);
            record->Order = kMeterItems[n].order != 0 ? std::to_string(kMeterItems[n].order) : std::string();
        }
        static_cast<CWtSeriesRangeInfo*>(driver->GetRangeInfo(kPrefixed))->UnitPrefix = "k";
        AddDevices();
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        header->RecorderChannelMax.push_back(kItems);
        header->RecorderType.push_back(12);
        header->RecorderMax = static_cast<int>(header->RecorderType.size());
        header->SendRangeInfo = 1;
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
    }
    void TearDown() override
    {
        engine.Stop();
        simulator.Stop();
        TmctlBoundTest::TearDown();
    }
    virtual void AddDevices() { devices.AddLogger(driver); }

    // The value channel n carries in the meter's update u, as the scan gives it.
    static float Expected(int n, long update)
    {
        const Item& item = kMeterItems[n];
        const float value = zmosim::WtSimMeter::ValueOf(item.function, item.element, item.order, update);
        return n == kPrefixed ? value * 0.001f : value;
    }
    // Every scan is one update of the meter: all its channels from the same one.
    static void ExpectMeterUpdates(const std::function<float(int)>& channel, std::size_t scan)
    {
        long update = 0;
        while (update < 4 && channel(0) != Expected(0, update))
            ++update;
        ASSERT_LT(update, 4) << "scan " << scan << ": " << channel(0);
        for (int n = 1; n < kItems; ++n)
            EXPECT_FLOAT_EQ(Expected(n, update), channel(n)) << "scan " << scan << " channel " << n;
    }

    // Real time: every scan must find the read the meter made since the scan
    // before it.
    FastClock clock { 2026, 4, 1, 9, 0, 0, 1 };
    wttest::WtTestHost host;
    zmosim::WtSimulator simulator;
    CWtSeries* driver = nullptr;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

TEST_F(WtEngine, TheItemsReachTheMeterAndDisplayScansCarryItsValuesTillStopClosesTheLine)
{
    devices.FillConditionChannels(condition, false);
    ASSERT_EQ(0, engine.PrepareAcquisition(1, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    const std::vector<std::string> received = simulator.Received();
    for (const char* item : { ":NUM:ITEM1 URMS,1", ":NUM:ITEM2 IRMS,1", ":NUM:ITEM3 P,1", ":NUM:ITEM4 UK,1,5" })
        EXPECT_NE(received.end(), std::find(received.begin(), received.end(), item)) << item;
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetNewScanCount() >= 20; })) << "two seconds of scans";
    std::vector<CGetBuffer> scans;
    ASSERT_GE(engine.FetchScans(scans), 20);
    std::set<double> firstChannel;
    for (std::size_t s = 0; s < scans.size(); ++s) {
        ExpectMeterUpdates([&](int n) { return static_cast<float>(scans[s].GetChannelValue(n)); }, s);
        firstChannel.insert(scans[s].GetChannelValue(0));
    }
    EXPECT_GT(firstChannel.size(), 1u) << "the meter updates as the engine's time goes on";
    engine.Stop();
    EXPECT_FALSE(driver->IsConnected());
}

// Beside a reference instrument, so that the engine runs on while the meter is away.
class WtBesideReference : public WtEngine {
protected:
    void AddDevices() override
    {
        devices.AddLogger(new ScriptedDriver(true, 4, kIntervalMs));
        condition.EnsureCondition();
        condition.GetCondition()->RecorderChannelMax.push_back(4);
        condition.GetCondition()->RecorderType.push_back(18);
        devices.AddLogger(driver);
        driver->SetEntryNo(1);
    }
};

constexpr int kWtUnit = 1;

TEST_F(WtBesideReference, ADroppedLineIsRecoveredAndTheValuesComeAgain)
{
    ASSERT_EQ(0, engine.PrepareAcquisition(2, 0, kIntervalMs, decimals)) << driver->GetErrorText();
    ASSERT_NE(0, engine.Start());
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > 5; }));
    simulator.DropNext(":NUM:VAL?");
    ASSERT_TRUE(WaitUntil([&] { return simulator.Connections() == 2; }));
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadFileBytes(TestFolder() + "/Log.txt").find("1:error Recovery") != std::string::npos; }));
    const long long recovered = engine.GetScanCount();
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanCount() > recovered + 10; }));
    TakeBuffered(engine, kWtUnit);
    ASSERT_TRUE(WaitUntil([&] { return engine.GetScanHandOver().Buffered(kWtUnit) >= 5; }));
    const std::vector<LOGGER_SAMPLE> scans = TakeBuffered(engine, kWtUnit);
    ASSERT_FALSE(scans.empty());
    for (std::size_t s = 0; s < scans.size(); ++s) {
        ExpectMeterUpdates(
            [&](int n) {
                float value = 0;
                scans[s].ReadValue(n * 4, value);
                return value;
            },
            s);
    }
    const std::vector<std::string> received = simulator.Received();
    const auto reopened = std::find(received.begin() + 1, received.end(), "*IDN?");
    EXPECT_NE(received.end(), std::find(reopened, received.end(), ":NUM:FORM FLO")) << "prepared again";
}

} // namespace
} // namespace zmotest
