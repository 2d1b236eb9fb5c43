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

#include <vector>

namespace zmotest {

constexpr int kIntervalMs = 100;
constexpr int kReferenceChannels = 4;
// The controller's index in the device list.
constexpr int kController = 1;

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
    std::vector<CGetBuffer> Scans(std::size_t count)
    {
        std::vector<CGetBuffer> scans;
        EXPECT_TRUE(WaitUntil([&] {
            std::vector<CGetBuffer> more;
            engine.FetchScans(more);
            for (CGetBuffer& scan : more)
                scans.push_back(std::move(scan));
            return scans.size() >= count;
        }, 20000));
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
