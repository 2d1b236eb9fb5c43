#pragma once
// A MELSEC driver on a simulated controller over loopback TCP.

#include "ControllerLoopbackFixture.h"

#include "drivers/dx_plc/CMelsecPLC.h"
#include "drivers/dx_plc/CMelsecRangeInfo.h"
#include "drivers/dx_plc/MelsecContext.h"
#include "sim/dx_plc/MelsecSimulator.h"

#include <string>
#include <vector>

namespace zmotest {

class MelsecControllerTest : public ControllerLoopbackTest<CMelsecPLC, zmosim::MelsecSimulator> {
protected:
    void Blocks(const std::string& start1, const std::string& end1, const std::string& start2 = std::string(),
        const std::string& end2 = std::string())
    {
        driver.SetRegisterBlock(0, start1, end1);
        driver.SetRegisterBlock(1, start2, end2);
    }
    CMelsecRangeInfo& Record(int channel) { return driver.Context().Records[static_cast<std::size_t>(channel)]; }
};

} // namespace zmotest
