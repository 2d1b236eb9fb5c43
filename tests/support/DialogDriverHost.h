#pragma once
// The program as the driver dialog tests give it: trace lines kept, the
// trace switch off until a test turns it on, the administrator's answer, the
// measuring state and the output relay names set by the test.

#include "support/TraceRecordingHost.h"

#include <string>
#include <vector>

namespace zmotest {

class DialogDriverHost : public TraceRecordingHost {
public:
    DialogDriverHost()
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

    bool measuring = false;
    bool admin = true;
    int adminChecks = 0;
    std::vector<std::string> relays;
};

} // namespace zmotest
