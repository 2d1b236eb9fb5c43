#pragma once
// A driver on a simulated unit over loopback TCP, with the commands the
// unit received after a mark.

#include "acquisition/transports/CTSocket.h"
#include "drivers/mw100/CMw100.h"
#include "drivers/mw100/Mw100Models.h"
#include "drivers/mw100/Mw100TestHost.h"
#include "sim/mw100/Mw100Simulator.h"
#include "support/LoopbackDriverTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zmotest {

class Mw100UnitTest : public LoopbackDriverTest<CMw100, zmosim::Mw100Simulator, Mw100TestHost> {
protected:
    zmosim::Mw100SimUnit& Unit() { return simulator.Unit(); }
    // A module of the code in the driver's slot and the model in the unit's.
    void FitModule(int slot, int code, const char* model)
    {
        driver.SetModuleType(slot, code);
        Unit().Models[static_cast<std::size_t>(slot)] = model;
    }
    // An AO module in slot 1 (outputs 11 to 18) and a PWM module in slot 2
    // (21 to 28), every output of its module's free-output type.
    void FitAoPwmModules()
    {
        FitModule(1, Mw100Models::kAoModule, "MX120-VAO-M08");
        FitModule(2, Mw100Models::kPwmModule, "MX120-PWM-M08");
        for (int n = 11; n <= 28; ++n)
            SetAoPwmType(n, n < 20 ? CMw100AoPwmInfo::kAoCom : CMw100AoPwmInfo::kPwmCom);
    }
    // An AO or PWM output of the type with the type's defaults.
    void SetAoPwmType(int number, int type)
    {
        CMw100AoPwmInfo record;
        record.Reset(type);
        driver.SetAoPwmInfo(number, record);
    }
    // Opens the line and forgets the commands of the opening.
    void OpenUnit()
    {
        ASSERT_TRUE(driver.Open()) << driver.GetErrorText();
        Mark();
    }
    // Later reads of the commands start here.
    void Mark() { mark = simulator.Received().size(); }
    std::vector<std::string> Received() { return simulator.ReceivedSince(mark); }
    // The commands received since the mark, the closing "XK OFF" left out.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> lines = Received();
        lines.erase(std::remove(lines.begin(), lines.end(), "XK OFF"), lines.end());
        return lines;
    }
    // The commands between the opening's "XK ON" and the closing "XK OFF".
    std::vector<std::string> SentWhileOpen()
    {
        const std::vector<std::string> lines = Received();
        const auto begin = std::find(lines.begin(), lines.end(), "XK ON");
        const auto end = std::find(lines.begin(), lines.end(), "XK OFF");
        return begin == lines.end() ? std::vector<std::string>() : std::vector<std::string>(begin + 1, end);
    }

    std::size_t mark = 0;
};

using Lines = std::vector<std::string>;

} // namespace zmotest
