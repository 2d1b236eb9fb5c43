#pragma once
// A WT driver on a simulated meter over loopback TCP through the build's
// instrument library, with the library's call counts and fault injection.

#include "TmctlBoundLibrary.h"
#include "WtTestHost.h"

#include "acquisition/record/CAcquisitionClock.h"
#include "core/OperationLog.h"
#include "drivers/wt/CWtSeries.h"
#include "sim/wt/WtSimulator.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace wttest {

// The simulated meter updates on the acquisition clock, so a test's clock moves it.
inline long long AcquisitionMilliseconds()
{
    return CAcquisitionClock::Current().NowMilliseconds();
}

class WtUnitTest : public TmctlBoundTest {
protected:
    void SetUp() override
    {
        TmctlBoundTest::SetUp();
        SetLogFolder(zmotest::TestFolder());
        simulator.Meter().Config().clock = AcquisitionMilliseconds;
        ASSERT_TRUE(simulator.StartTcp());
        driver = std::make_unique<CWtSeries>();
        driver->Context().CommType = WtSeriesContext::kEthernet;
        driver->SetIPAddress(simulator.Address());
    }
    void TearDown() override
    {
        if (driver)
            driver->Close();
        driver.reset();
        simulator.Stop();
        TmctlBoundTest::TearDown();
    }
    WtSeriesContext& Context() { return driver->Context(); }
    void OpenUnit() { ASSERT_TRUE(driver->Open()) << driver->GetErrorText(); }
    std::string Log() { return ReadFileBytes(zmotest::TestFolder() + "/Log.txt"); }
    // The lines the meter received since the last call, without the error-queue checks.
    // A command the meter does not answer (ClearStatus) may still be on its
    // way: a query answered behind it fences the lines off.
    std::vector<std::string> SentSinceMark()
    {
        const bool fenced = Fence();
        const std::vector<std::string> all = simulator.Received();
        std::vector<std::string> lines;
        for (std::size_t i = m_sentMark; i < all.size(); ++i) {
            if (all[i] != ":STAT:ERR?")
                lines.push_back(all[i]);
        }
        m_sentMark = all.size();
        if (fenced && !lines.empty())
            lines.pop_back();
        return lines;
    }
    // Commands run on the meter as if it had received them.
    void Preset(std::initializer_list<const char*> commands)
    {
        std::lock_guard<std::mutex> meter(simulator.MeterLock());
        for (const char* command : commands)
            simulator.Meter().Answer(command);
    }

    WtTestHost host;
    zmosim::WtSimulator simulator;
    std::unique_ptr<CWtSeries> driver;

private:
    bool Fence()
    {
        if (!driver || !driver->IsConnected() || !driver->IsEnabled())
            return false;
        DeviceLockGuard guard(driver->BusLock(), TmctlLibraryLock);
        char reply[CWtSeries::kIdentityBuffer] = {};
        return driver->Query("*IDN?", reply, sizeof reply) == 0;
    }

    std::size_t m_sentMark = 0;
};

} // namespace wttest
