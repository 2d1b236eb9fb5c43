#pragma once
// A WT driver on a simulated meter over loopback TCP through the build's
// instrument library, with the library's call counts and fault injection.

#include "TmctlBoundLibrary.h"
#include "WtTestHost.h"

#include "core/OperationLog.h"
#include "drivers/wt/CWtSeries.h"
#include "sim/wt/WtSimulator.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <memory>
#include <string>

namespace wttest {

class WtUnitTest : public TmctlBoundTest {
protected:
    void SetUp() override
    {
        TmctlBoundTest::SetUp();
        SetLogFolder(zmotest::TestFolder());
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

    WtTestHost host;
    zmosim::WtSimulator simulator;
    std::unique_ptr<CWtSeries> driver;
};

} // namespace wttest
