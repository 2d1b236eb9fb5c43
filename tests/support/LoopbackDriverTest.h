#pragma once
// A driver on a simulated instrument over loopback TCP: the simulator serves
// for each test and the driver is pointed at it, then closed before the
// simulator stops.

#include "support/TraceRecordingHost.h"

#include <gtest/gtest.h>

namespace zmotest {

template <class Driver, class Simulator> class LoopbackDriverTest : public testing::Test {
protected:
    explicit LoopbackDriverTest(bool trace)
        : host(trace)
    {
    }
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

    TraceRecordingHost host;
    Simulator simulator;
    Driver driver;
};

} // namespace zmotest
