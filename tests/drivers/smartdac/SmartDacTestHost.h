#pragma once
// The program as the SMARTDAC+ driver's tests give it: the dialog tests' host
// with the simulation switch and SMARTDAC+ drivers made on request. Installed
// for its life.

#include "drivers/smartdac/CSmartDaq.h"
#include "drivers/smartdac/CSmartDaqHost.h"
#include "support/DialogDriverHost.h"

namespace zmotest {

class SmartDacTestHost : public DialogDriverHost, public CSmartDaqHost {
public:
    SmartDacTestHost() { SetSmartDaqHost(this); }
    ~SmartDacTestHost() { SetSmartDaqHost(nullptr); }

    bool IsSimulationMode() override { return simulation; }
    CV4Logger* CreateLogger(int) override { return new CSmartDaq(); }

    bool simulation = false;
};

} // namespace zmotest
