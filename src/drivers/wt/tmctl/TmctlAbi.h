#pragma once
// The instrument library's entry points as the WT driver calls them, and its
// result codes. Every call returns 0 on success, else one of the codes below,
// which TmcGetLastError(id) gives afterwards too.

#include <cstddef>

namespace tmctl {

enum Code : int {
    Ok = 0,
    DeviceNotFound = 2,
    ConnectFailed = 4,
    NotConnected = 8,
    AlreadyConnected = 16,
    NotSupportedHere = 32,
    BadArgument = 64,
    SendError = 256,
    ReceiveError = 512,
    NotBlockData = 1024,
    SystemError = 4096,
    BadDeviceId = 8192,
    Unsupported = 16384,
    BufferTooSmall = 32768,
};

enum Wire : int {
    WireGpib = 1,
    WireSerial = 2,
    WireUsbRaw = 3,
    WireEthernetAccount = 4,
    WireUsbEncoded = 7,
    WireEthernet = 8,
};

// Time-outs are counted in units of 10 ms.
constexpr int DefaultTimeoutUnits = 200;
constexpr int MaxTimeoutUnits = 6000;

} // namespace tmctl

extern "C" {
int TmcInitialize(int wire, const char* address, int* id);
int TmcDeviceClear(int id);
int TmcSend(int id, const char* text);
int TmcSendByLength(int id, const char* bytes, int length);
int TmcSendSetup(int id);
int TmcSendOnly(int id, const char* bytes, int length, int end);
int TmcReceive(int id, char* buffer, int size, int* length);
int TmcReceiveSetup(int id);
int TmcReceiveOnly(int id, char* buffer, int size, int* length);
int TmcReceiveBlockHeader(int id, int* length);
int TmcReceiveBlockData(int id, char* buffer, int asked, int* received, int* end);
int TmcCheckEnd(int id);
int TmcSetRen(int id, int on);
int TmcGetLastError(int id);
int TmcSetTerm(int id, int eos, int eot);
int TmcSetTimeout(int id, int units);
int TmcFinish(int id);
int TmcSearchDevices(int wire, void* list, int max, int* found, const char* option);
int TmcWaitSRQ(int id, char* status, int timeoutUnits);
int TmcAbortWaitSRQ(int id);
int TmcSetCallback(int id, void (*callback)(int, unsigned char, int, int), int p1, int p2);
int TmcResetCallback(int id);
int TmcEncodeSerialNumber(char* encoded, std::size_t size, const char* serial);
int TmcDecodeSerialNumber(char* decoded, std::size_t size, const char* encoded);

// Fault injection for tests; never bound by the driver. The n-th call of the
// entry point from now (1: the next) returns the code without doing anything.
void ZmoTmcInjectFault(const char* entryPoint, int nthCall, int code);
// Forgets every injected fault and sets every call count back to 0.
void ZmoTmcClearFaults();
int ZmoTmcCallCount(const char* entryPoint);
}
