#pragma once
// A MELSEC driver on a simulated controller over loopback TCP.

#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "sim/dx_plc/MelsecSimulator.h"
#include "support/TraceRecordingHost.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace zmotest {

class MelsecControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(simulator.StartTcp());
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(simulator.Port());
    }
    void TearDown() override
    {
        driver.Close();
        simulator.Stop();
    }
    void Blocks(const std::string& start1, const std::string& end1, const std::string& start2 = std::string(),
        const std::string& end2 = std::string())
    {
        driver.SetRegisterBlock(0, start1, end1);
        driver.SetRegisterBlock(1, start2, end2);
    }
    void Connect()
    {
        ASSERT_TRUE(driver.Open());
        ASSERT_TRUE(driver.PrepareMeasurement());
        simulator.ClearLog();
    }
    template <class Change> void OnController(Change change)
    {
        std::lock_guard<std::mutex> guard(simulator.UnitLock());
        change(simulator.Controller());
    }
    CMelsecRangeInfo& Record(int channel) { return driver.Context().Records[static_cast<std::size_t>(channel)]; }

    TraceRecordingHost host { false };
    zmosim::MelsecSimulator simulator;
    CMelsecPLC driver;
};

} // namespace zmotest
