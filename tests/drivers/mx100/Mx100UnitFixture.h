#pragma once
// The MX100 driver's tests: a driver whose connection state a test may set,
// the stand-in unit libraries bound from the test's program folder, and a
// simulated unit on an ephemeral loopback port the libraries reach.

#include "drivers/mx100/CMx100.h"
#include "drivers/mx100/DaqmxApi.h"
#include "drivers/mx100/Mx100Api.h"
#include "sim/mx100/Mx100Simulator.h"
#include "support/Mx100TestLibraries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace mx100test {

class Mx100TestDriver : public CMx100 {
public:
    using CMx100::Record;
    void SetConnected(bool connected) { Connected = connected ? 1 : 0; }
    void SetErrorCode(int code) { ErrorCode = code; }
    int GetErrorCode() const { return ErrorCode; }
    int ModuleCount() const { return ModuleMax; }
};

class BoundLibraries : public testing::Test {
protected:
    void SetUp() override
    {
        zmotest::PlaceMx100Libraries();
        ASSERT_TRUE(LoadMx100Api()) << Mx100ApiError;
    }
    void TearDown() override { UnloadMx100Api(); }
};

class SimulatedUnit : public BoundLibraries {
protected:
    void SetUp() override
    {
        BoundLibraries::SetUp();
        ASSERT_TRUE(m_sim.Start());
        setenv("ZMO_MX100_PORT", std::to_string(m_sim.Port()).c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("ZMO_MX100_PORT");
        m_sim.Stop();
        BoundLibraries::TearDown();
    }

    // A handle to the simulated unit.
    int OpenUnit()
    {
        int result = -1;
        const int handle = daqmx::openMX("127.0.0.1", &result);
        EXPECT_EQ(daqmx::kOk, result);
        return handle;
    }

    // The unit's state, under its lock.
    template <class Change> void WithUnit(Change change)
    {
        std::lock_guard<std::mutex> unit(m_sim.UnitLock());
        change(m_sim.Unit());
    }

    zmosim::Mx100Simulator m_sim;
};

// A driver for the simulated unit, its slots configured as given.
class SimulatedDriver : public SimulatedUnit {
protected:
    void SetUp() override
    {
        SimulatedUnit::SetUp();
        m_driver.SetIPAddress("127.0.0.1");
    }
    void TearDown() override
    {
        m_driver.Close();
        SimulatedUnit::TearDown();
    }

    Mx100TestDriver m_driver;
};

} // namespace mx100test
