#pragma once
// A driver on a simulated instrument over loopback TCP: the simulator serves
// for each test and the driver is pointed at it, then closed before the
// simulator stops.

#include "support/TraceRecordingHost.h"

#include <gtest/gtest.h>

#include <utility>

namespace zmotest {

template <class Driver, class Simulator, class Host = TraceRecordingHost>
class LoopbackDriverTest : public testing::Test {
protected:
    template <class... HostArguments>
    explicit LoopbackDriverTest(HostArguments&&... hostArguments)
        : host(std::forward<HostArguments>(hostArguments)...)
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

    Host host;
    Simulator simulator;
    Driver driver;
};

} // namespace zmotest
