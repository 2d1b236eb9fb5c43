#pragma once
// The driver of a WT power meter (kind 12): the glue between the driver
// base's sequences and the meter, reached only through the instrument
// library over USB, Ethernet, GPIB or RS-232. Command and reply texts are
// WtProtocol's, the driver's own state WtSeriesContext's.

#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceLocks.h"
#include "drivers/wt/WtModels.h"
#include "drivers/wt/WtSeriesContext.h"

#include <memory>
#include <string>
#include <vector>

class CWtSeries : public CV4Logger {
public:
    static constexpr int kIdentityBuffer = 256;

    CWtSeries();
    // A connection left half-open is finished; an open one is the owner's to close.
    ~CWtSeries() override;

    // Another WT driver's whole configuration; the base part of any other.
    void CopyFrom(const CV4Logger& other) override;
    bool Open() override;
    void Close() override;
    std::string GetModelName() override;
    void LoadSettings() override;
    void SaveSettings() override;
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

    virtual void Assign(const CWtSeries& other);
    // The settings, all channel and option records; never the run-time state.
    virtual void CopyWtSettings(const CWtSeries& other);

    int GetNumOfItem() const { return m_context->NumOfItem; }
    // The channels in use too; kept within the records.
    void SetNumOfItem(int count);

    int GetCommType() const { return m_context->CommType; }
    void SetCommType(int type) { m_context->CommType = type; }
    std::string GetUsbSerial() const { return m_context->UsbSerial; }
    void SetUsbSerial(const std::string& serial) { m_context->UsbSerial = serial; }
    int GetGpibAddress() const { return m_context->GpibAddress; }
    void SetGpibAddress(int address) { m_context->GpibAddress = address; }
    int GetComPort() const { return m_context->ComPort; }
    void SetComPort(int port) { m_context->ComPort = port; }
    int GetComBaudRate() const { return m_context->ComBaudRate; }
    void SetComBaudRate(int code) { m_context->ComBaudRate = code; }
    int GetComFormat() const { return m_context->ComFormat; }
    void SetComFormat(int code) { m_context->ComFormat = code; }
    int GetComHandshake() const { return m_context->ComHandshake; }
    void SetComHandshake(int code) { m_context->ComHandshake = code; }
    std::string GetEtherUserName() const { return m_context->EtherUserName; }
    void SetEtherUserName(const std::string& name) { m_context->EtherUserName = name; }
    std::string GetEtherPassword() const { return m_context->EtherPassword; }
    void SetEtherPassword(const std::string& password) { m_context->EtherPassword = password; }

    // The wiring element groups (the tables' builder, for the dialogs).
    void EnumerateWiringCombinations(std::vector<std::vector<int>>& combinations, int remaining, std::vector<int> prefix);
    void BuildElementGroupTable(WtTableList& list, int elements);
    // The sum groups a wiring forms on the model; its kinds compared without case.
    int CountSigmaGroups(const std::string& wiring);
    int CountWiringSigmaGroups();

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
    void SaveBasicKeys();
    // The count a key holds, within 0 to most; one outside is logged.
    int LoadCount(const char* key, int missing, int most);
    void LoadBasicKeys();
    void SaveElements();
    void LoadElements();
    void SaveChannel(int channel);
    void LoadChannel(int channel, bool bitPatterns);

    std::unique_ptr<WtSeriesContext> m_context;
};

CV4Logger* CreateWtSeries();
