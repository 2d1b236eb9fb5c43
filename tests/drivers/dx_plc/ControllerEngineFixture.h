#pragma once
// A controller driver measured by the engine on its instrument path beside a
// reference instrument of four channels, so that the engine runs on while the
// controller is away; the test's simulator serves on 127.0.0.1.

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/ScriptedDriver.h"
#include "acquisition/record/CGetBuffer.h"
#include "model/CConditionInfoAll.h"
#include "support/TraceRecordingHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zmotest {

constexpr int kIntervalMs = 100;
constexpr int kReferenceChannels = 4;
// The controller's index in the device list.
constexpr int kController = 1;
// What the test's held register reads.
constexpr int kHeldValue = 42;

// A scan position recorded with the no-data status of a controller that did
// not answer: every flag of the channel set.
inline bool IsNoDataValue(const CGetBuffer& scan, int position)
{
    for (int flag = 0; flag < CGetBuffer::kFlagsPerChannel; ++flag) {
        if (scan.GetChannelFlag(position, flag) == 0)
            return false;
    }
    return true;
}

template <class Simulator> class ControllerEngineTest : public testing::Test {
protected:
    // The engine started on the reference instrument and the driver (taken
    // over by the device list) of the kind with its channels.
    void StartEngine(CV4Logger* driver, int kind, int channels)
    {
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(simulator.Port());
        driver->SetInterval(kIntervalMs);
        driver->RecountChannels();
        devices.AddLogger(new ScriptedDriver(true, kReferenceChannels, kIntervalMs));
        devices.AddLogger(driver);
        condition.EnsureCondition();
        CConditionInfo* header = condition.GetCondition();
        header->RecorderChannelMax.push_back(kReferenceChannels);
        header->RecorderType.push_back(18);
        header->RecorderChannelMax.push_back(channels);
        header->RecorderType.push_back(kind);
        header->RecorderMax = static_cast<int>(header->RecorderType.size());
        engine.SetDeviceList(&devices);
        engine.SetNotify(&notify);
        devices.FillConditionChannels(condition, false);
        ASSERT_EQ(0, engine.PrepareAcquisition(header->RecorderMax, 0, kIntervalMs, decimals))
            << driver->GetErrorText();
        ASSERT_NE(0, engine.Start());
    }
    void TearDown() override
    {
        engine.Stop();
        simulator.Stop();
    }
    // Ten display scans follow the controller: the rising channel by whole
    // steps, each scan a read newer than the scan before it, the held one at
    // kHeldValue, the toggling one 0 or 1 and the resting one at 0. A scan
    // that found no new read carries no data, and few do.
    void ExpectSteppingScans(int rising, int held, int toggling, int resting)
    {
        const std::vector<CGetBuffer> all = Scans(10);
        ASSERT_GE(all.size(), 10u);
        std::vector<CGetBuffer> scans;
        for (const CGetBuffer& scan : all) {
            if (!IsNoDataValue(scan, held))
                scans.push_back(scan);
        }
        ASSERT_GE(scans.size(), 7u) << "scans that found a new read";
        for (std::size_t n = 2; n < scans.size(); ++n) {
            const CGetBuffer& scan = scans[n];
            const double rise = (scan.GetChannelValue(rising) - scans[n - 1].GetChannelValue(rising)) / registerUnit;
            EXPECT_GT(rise, 0) << "never an older read again: " << n;
            EXPECT_NEAR(std::round(rise), rise, 1e-9) << "whole steps: " << n;
            EXPECT_NEAR(HeldReading(), scan.GetChannelValue(held), 1e-9) << n;
            const double bit = scan.GetChannelValue(toggling);
            EXPECT_TRUE(bit == 0 || bit == 1) << n;
            EXPECT_EQ(0, scan.GetChannelValue(resting)) << n;
        }
        EXPECT_GT(scans.back().GetChannelValue(rising), scans[1].GetChannelValue(rising));
    }
    // The controller closes the line once; the engine connects again and
    // the held channel reads on.
    void ExpectRecoveryAfterClose(int held)
    {
        Scans(3);
        simulator.CloseNext();
        ASSERT_TRUE(WaitUntil([&] { return simulator.Connections() == 2; }, 20000));
        ASSERT_TRUE(notify.WaitFor(CSamplingNotify::kDeviceRestored, kController, 20000));
        const std::vector<CGetBuffer> scans = Scans(3);
        ASSERT_FALSE(scans.empty());
        EXPECT_NEAR(HeldReading(), scans.back().GetChannelValue(held), 1e-9);
    }
    // The controller stops answering one read (the driver gives up on it
    // after the socket's second): every scan until it answers again carries
    // no data, never the last read again, while the reference instrument
    // goes on; then the controller's new reads come back.
    void ExpectStallRecordedAsNoData(int rising, int held)
    {
        Scans(3);
        simulator.StallNext();
        std::vector<CGetBuffer> scans = Scans(30);
        int noData = 0;
        double last = -1;
        bool newerAfterStall = false;
        for (std::size_t n = 0; n < scans.size(); ++n) {
            EXPECT_FALSE(IsNoDataValue(scans[n], 0)) << "the reference instrument goes on: " << n;
            if (IsNoDataValue(scans[n], held)) {
                ++noData;
                continue;
            }
            const double value = scans[n].GetChannelValue(rising);
            EXPECT_GT(value, last) << "never an older read again: " << n;
            newerAfterStall = noData > 0;
            last = value;
        }
        EXPECT_GE(noData, 5) << "the scans of the stalled second carry no data";
        EXPECT_TRUE(newerAfterStall) << "the controller's reads come back";
    }
    // What the held register reads as on its channel.
    double HeldReading() const { return kHeldValue * registerUnit; }
    std::vector<CGetBuffer> Scans(std::size_t count)
    {
        std::vector<CGetBuffer> scans;
        EXPECT_TRUE(WaitUntil(
            [&] {
                std::vector<CGetBuffer> more;
                engine.FetchScans(more);
                for (CGetBuffer& scan : more)
                    scans.push_back(std::move(scan));
                return scans.size() >= count;
            },
            20000));
        return scans;
    }

    // Real time: a scan must find the read its controller made since the
    // scan before it.
    FastClock clock { 2026, 4, 1, 9, 0, 0, 1 };
    // What one step of a register reads as on a channel of the driver's
    // default scaling.
    double registerUnit = 1;
    TraceRecordingHost host { false };
    Simulator simulator;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

} // namespace zmotest
