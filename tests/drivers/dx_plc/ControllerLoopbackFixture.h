#pragma once
// A controller driver on its simulator over loopback TCP, connected when the
// test asks, with the simulated controller's memory changed under its lock.

#include "support/LoopbackDriverTest.h"

#include <gtest/gtest.h>

#include <mutex>

namespace zmotest {

template <class Driver, class Simulator> class ControllerLoopbackTest : public LoopbackDriverTest<Driver, Simulator> {
protected:
    ControllerLoopbackTest()
        : LoopbackDriverTest<Driver, Simulator>(false)
    {
    }
    // Connected and ready to read, with the simulator's log of what it served emptied.
    void Connect()
    {
        ASSERT_TRUE(this->driver.Open());
        ASSERT_TRUE(this->driver.PrepareMeasurement());
        this->simulator.ClearLog();
    }
    template <class Change> void OnController(Change change)
    {
        std::lock_guard<std::mutex> guard(this->simulator.UnitLock());
        change(this->simulator.Controller());
    }
};

} // namespace zmotest
