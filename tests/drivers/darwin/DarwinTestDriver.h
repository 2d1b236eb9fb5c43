#pragma once
// A DARWIN driver of the tests: on a chosen medium, its connection flag set
// by hand, and its trace lines kept by a driver host installed for its life.

#include "drivers/common/CommSettings.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinContext.h"
#include "support/TraceRecordingHost.h"

#include <string>

namespace zmotest {

using DarwinTestHost = TraceRecordingHost;

class DarwinTestDriver : public CDarwin {
public:
    static DarwinTestDriver* OnTcp(int port)
    {
        auto* driver = new DarwinTestDriver(0, 1);
        driver->SetIPAddress("127.0.0.1");
        driver->SetPort(port);
        return driver;
    }

    DarwinTestDriver(int commType, int gpibAddress)
    {
        CommSettings settings;
        settings.Address = "127.0.0.1";
        settings.CommType = commType;
        settings.GpibAddress = gpibAddress;
        settings.Rs232cPotrNo = 5;
        SetCommSettings(settings);
    }

    bool Connect()
    {
        Connected = OpenLine() ? 1 : 0;
        return Connected != 0;
    }
    void Disconnect()
    {
        CloseLine();
        Connected = 0;
    }
    int LastError() const { return ErrorCode; }
    int ChannelFlag(int index) const { return ChannelFlags[index]; }
    void SetChannelCount(int count) { ChannelMax = count; }
    const std::string& LastMessage() const { return ErrorMessage; }
    void SetLastError(int code, const std::string& message)
    {
        ErrorCode = code;
        ErrorMessage = message;
    }
};

} // namespace zmotest
