#pragma once
// A SMARTDAC+ driver and a simulated unit on loopback: a GX20 "-2" with an
// analogue input module in slot 0 and a digital input module in slot 1.

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/SmartDacTestHost.h"
#include "sim/smartdac/SmartDacSimulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zmotest {

inline zmosim::SmartDacSimConfig StandardUnit()
{
    zmosim::SmartDacSimConfig config;
    config.Fit(0, "GX90XA-10-U2", 4);
    config.Fit(1, "GX90XD-16-11", 0);
    config.UserName = "admin";
    config.UserId = "id7";
    config.Password = "secret";
    return config;
}

class SmartDacUnitTest : public testing::Test {
protected:
    void StartUnit(const zmosim::SmartDacSimConfig& config = StandardUnit())
    {
        simulator = std::make_unique<zmosim::SmartDacSimulator>(config);
        ASSERT_TRUE(simulator->StartTcp());
        driver.SetIPAddress("127.0.0.1");
        driver.SetPort(simulator->Port());
        driver.SetUserName(config.UserName);
        driver.SetUserId(config.UserId);
        driver.SetPassword(config.Password);
    }
    void TearDown() override
    {
        driver.Close();
        if (simulator)
            simulator->Stop();
    }

    SmartDacTestHost host;
    std::unique_ptr<zmosim::SmartDacSimulator> simulator;
    CSmartDaq driver;
};

} // namespace zmotest
