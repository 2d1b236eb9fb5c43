#pragma once
// The program as the DARWIN dialog tests give it: whether a measurement runs,
// the administrator's answer, the relay names and new DARWIN drivers for
// working copies.

#include "drivers/darwin/CDarwin.h"
#include "support/TraceRecordingHost.h"

#include <string>
#include <vector>

namespace zmotest {

class DarwinDialogHost : public TraceRecordingHost {
public:
    DarwinDialogHost()
        : TraceRecordingHost(false)
    {
    }
    bool IsMeasuring() override { return measuring; }
    bool CheckAdminMode() override
    {
        ++adminChecks;
        return admin;
    }
    std::vector<std::string> RelayNameList() override { return relays; }
    CV4Logger* CreateLogger(int kind) override
    {
        ++made;
        return kind == 6 ? new CDarwin() : nullptr;
    }

    bool measuring = false;
    bool admin = true;
    int adminChecks = 0;
    int made = 0;
    std::vector<std::string> relays;
};

} // namespace zmotest
