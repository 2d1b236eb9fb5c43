#pragma once
// A DX driver on a simulated recorder over loopback TCP, with the commands
// the recorder received after a mark and the trace lines the driver printed.

#include "drivers/dx_plc/CDXSeries.h"
#include "drivers/dx_plc/DXSeriesContext.h"
#include "sim/dx_plc/DxSimulator.h"
#include "support/LoopbackDriverTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zmotest {

// The driver with the base's per-channel byte table in view.
class DxTestDriver : public CDXSeries {
public:
    int ChannelByte(int index) const { return ChannelFlags[index]; }
    void SetChannelByte(int index, int value) { ChannelFlags[index] = static_cast<signed char>(value); }
};

class DxRecorderTest : public LoopbackDriverTest<DxTestDriver, zmosim::DxSimulator> {
protected:
    DxRecorderTest()
        : LoopbackDriverTest(true)
    {
    }
    zmosim::DxSimRecorder& Recorder() { return simulator.Recorder(); }
    void OpenRecorder()
    {
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        Mark();
    }
    // Later reads of the commands start here.
    void Mark() { mark = simulator.Received().size(); }
    std::vector<std::string> Received() { return simulator.ReceivedSince(mark); }

    std::size_t mark = 0;
};

using Lines = std::vector<std::string>;

} // namespace zmotest
