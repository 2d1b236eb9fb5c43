#include "drivers/wt/WtTestHost.h"

#include "drivers/wt/TmctlBoundLibrary.h"

#include "drivers/wt/CWtSeries.h"
#include "drivers/wt/DeviceLockGuard.h"
#include "sim/wt/WtSimulator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <thread>

namespace {

class WtSeriesLocks : public wttest::TmctlBoundTest { };

TEST_F(WtSeriesLocks, AGpibUnitWaitsForTheBusWhileAnEthernetUnitOpens)
{
    wttest::WtTestHost host;
    host.trace = true;
    zmosim::WtSimulator simulator;
    ASSERT_TRUE(simulator.StartTcp());
    CWtSeries gpib;
    gpib.SetEntryNo(1);
    gpib.Context().CommType = WtSeriesContext::kGpib;
    CWtSeries ethernet;
    ethernet.SetEntryNo(2);
    ethernet.Context().CommType = WtSeriesContext::kEthernet;
    ethernet.SetIPAddress(simulator.Address());

    std::unique_lock<DeviceLock> bus(GpibBusLock);
    auto opened = std::async(std::launch::async, [&] { return gpib.Open(); });
    ASSERT_TRUE(host.WaitForPrinted("Dev[01]:-- TmcInitialize."));
    EXPECT_TRUE(ethernet.Open()) << ethernet.GetErrorText();
    EXPECT_EQ(1, CallCount("TmcInitialize")) << "the GPIB unit has not reached the library";
    bus.unlock();
    EXPECT_FALSE(opened.get());
    EXPECT_EQ("TmcInitialize に失敗しました。(16384)", gpib.GetErrorText());
    ethernet.Close();
}

TEST_F(WtSeriesLocks, TwoUnitsNeverExchangeAtTheSameTime)
{
    wttest::WtTestHost host;
    zmosim::WtSimulator meters[2];
    CWtSeries drivers[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(meters[i].StartTcp());
        meters[i].SetLatency(10);
        drivers[i].Context().CommType = WtSeriesContext::kEthernet;
        drivers[i].SetIPAddress(meters[i].Address());
        ASSERT_TRUE(drivers[i].Open()) << drivers[i].GetErrorText();
    }
    auto query = [](CWtSeries& driver) {
        int failed = 0;
        for (int round = 0; round < 10; ++round) {
            DeviceLockGuard guard(driver.BusLock(), TmctlLibraryLock);
            char reply[256];
            failed += driver.Query("*IDN?", reply, sizeof reply) != 0;
        }
        return failed;
    };
    auto other = std::async(std::launch::async, query, std::ref(drivers[1]));
    EXPECT_EQ(0, query(drivers[0]));
    EXPECT_EQ(0, other.get());
    // A meter answers a query only after its latency: another meter that
    // received a query within that time had an exchange under way as well.
    const long long latencyUs = 10000;
    for (const zmosim::WtSimLogEntry& a : meters[0].Log()) {
        for (const zmosim::WtSimLogEntry& b : meters[1].Log()) {
            if (a.line == "*IDN?" && b.line == "*IDN?") {
                EXPECT_GE(std::llabs(a.receivedUs - b.receivedUs), latencyUs) << "both exchanges under way at once";
            }
        }
    }
    for (CWtSeries& driver : drivers)
        driver.Close();
}

} // namespace
