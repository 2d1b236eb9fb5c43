#pragma once
// The program as the SMARTDAC+ driver's tests give it: simulation and trace
// switches, and the trace lines kept for comparison. Installed for its life.

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqHost.h"

#include <mutex>
#include <string>
#include <vector>

namespace zmotest {

class SmartDacTestHost : public CSmartDaqHost {
public:
    SmartDacTestHost() { SetSmartDaqHost(this); }
    ~SmartDacTestHost() { SetSmartDaqHost(nullptr); }

    bool IsSimulationMode() override { return simulation; }
    bool IsTraceOutput() override { return trace; }
    void PrintTrace(const std::string& text) override
    {
        std::lock_guard<std::mutex> guard(lock);
        printed += text;
    }
    CV4Logger* CreateLogger(int) override { return new CSmartDaq(); }
    bool IsMeasuring() override { return measuring; }
    bool CheckAdminMode() override
    {
        ++adminChecks;
        return admin;
    }
    std::vector<std::string> RelayNameList() override { return relays; }
    std::string Printed()
    {
        std::lock_guard<std::mutex> guard(lock);
        return printed;
    }

    bool simulation = false;
    bool trace = false;
    bool measuring = false;
    bool admin = true;
    int adminChecks = 0;
    std::vector<std::string> relays;

private:
    std::mutex lock;
    std::string printed;
};

} // namespace zmotest
