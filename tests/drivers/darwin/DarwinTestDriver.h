#pragma once
// A DARWIN driver of the tests: on a chosen medium, its connection flag set
// by hand, and its trace lines kept by a driver host installed for its life.

#include "drivers/common/CDriverHost.h"
#include "drivers/common/CommSettings.h"
#include "drivers/darwin/CDarwin.h"
#include "drivers/darwin/DarwinContext.h"

#include <mutex>
#include <string>

namespace zmotest {

class DarwinTestHost : public CDriverHost {
public:
    DarwinTestHost() { SetDriverHost(this); }
    ~DarwinTestHost() { SetDriverHost(nullptr); }
    bool IsTraceOutput() override { return true; }
    void PrintTrace(const std::string& text) override
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_printed += text;
    }
    std::string Printed()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_printed;
    }

private:
    std::mutex m_lock;
    std::string m_printed;
};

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
    const std::string& LastMessage() const { return ErrorMessage; }
    void SetLastError(int code, const std::string& message)
    {
        ErrorCode = code;
        ErrorMessage = message;
    }
};

} // namespace zmotest
