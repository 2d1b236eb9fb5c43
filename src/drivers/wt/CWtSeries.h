#pragma once
// The driver of a WT power meter (kind 12): the glue between the driver
// base's sequences and the meter, reached only through the instrument
// library over USB, Ethernet, GPIB or RS-232. Command and reply texts are
// WtProtocol's, the driver's own state WtSeriesContext's.

#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceLocks.h"
#include "drivers/wt/WtSeriesContext.h"

#include <memory>
#include <string>

class CWtSeries : public CV4Logger {
public:
    static constexpr int kIdentityBuffer = 256;

    CWtSeries();
    // A connection left half-open is finished; an open one is the owner's to close.
    ~CWtSeries() override;

    bool Open() override;
    void Close() override;
    std::string GetModelName() override;
    void SetModuleIntervals(int interval) override;
    int GetMinimumInterval() override;
    int GetChannelKind(int channel) override;
    void SetClock(int first, int second) override;
    bool ShowSegment(int tens, int units) override;
    // "*CLS" with the held id; the caller holds the device lock.
    void ClearStatus() override;
    std::string GetConnectionText() override;

    // The meter primitives; the caller holds the device lock. A detached unit
    // succeeds without traffic, one not connected fails with -1.
    // 0, -1, or with the check on the meter's error number.
    virtual int Send(const std::string& command, bool withoutCheck = false);
    // The meter's error number; 0 none, -1 when no error reply was read.
    virtual int ReadErrorQueue();
    // The reply without its terminator.
    virtual int Receive(char* buffer, int size);
    virtual int Query(const std::string& command, char* buffer, int size);
    // The data bytes received as host floats; 0 detached, -1 on failure.
    virtual int ReceiveBlock(char* buffer, int size);
    virtual int ReadCondition(int& value);
    virtual bool SetRemote(bool on);

    // The library's encoded form of a USB serial; empty when it fails.
    std::string EncodeUsbSerial(const std::string& serial);
    // GpibBusLock for a unit on GPIB, else none.
    DeviceLock* BusLock() const;

    WtSeriesContext& Context() { return *m_context; }
    const WtSeriesContext& Context() const { return *m_context; }

private:
    struct Address {
        int wire = 0;
        std::string text;
        std::string traced;
    };

    bool ChooseAddress(Address& address);
    // Sets the library's last error and the error text of the failed call.
    void FailCall(const char* call);
    // A failed step of Open after the library call: the device id is given up.
    bool FailOpen();
    void FinishDevice();

    std::unique_ptr<WtSeriesContext> m_context;
};

CV4Logger* CreateWtSeries();
