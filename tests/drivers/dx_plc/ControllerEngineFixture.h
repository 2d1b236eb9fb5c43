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
    // steps, the held one at kHeldValue, the toggling one 0 or 1 and the
    // resting one at 0.
    void ExpectSteppingScans(int rising, int held, int toggling, int resting)
    {
        const std::vector<CGetBuffer> scans = Scans(10);
        ASSERT_GE(scans.size(), 10u);
        for (std::size_t n = 2; n < scans.size(); ++n) {
            const CGetBuffer& scan = scans[n];
            const double rise = scan.GetChannelValue(rising) - scans[n - 1].GetChannelValue(rising);
            EXPECT_GE(rise, 0) << n;
            EXPECT_NEAR(std::round(rise), rise, 1e-9) << "whole steps: " << n;
            EXPECT_NEAR(kHeldValue, scan.GetChannelValue(held), 1e-9) << n;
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
        EXPECT_NEAR(kHeldValue, scans.back().GetChannelValue(held), 1e-9);
    }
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

    FastClock clock { 2026, 4, 1, 9, 0, 0, 10 };
    TraceRecordingHost host { false };
    Simulator simulator;
    CConditionInfoAll condition;
    CAllLogger devices;
    RecordingNotify notify;
    std::vector<int> decimals;
    CSamplingThread engine { &condition };
};

} // namespace zmotest
