// The entry points and status words of the stand-in GPIB library, over the
// simulated bus, and its own entry points for tests.

#include "GpibSimEntries.h"
#include "GpibSimulatedBus.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

extern "C" {

int user_ibsta = 0;
int user_iberr = 0;
long user_ibcntl = 0;

} // extern "C"

namespace {

// Status words are written once a call is done, as the library would.
void Publish(const GpibSimStatus& status)
{
    user_ibsta = status.sta;
    user_iberr = status.err;
    user_ibcntl = status.cnt;
}

int PublishDescriptorCall(const GpibSimStatus& status)
{
    Publish(status);
    return status.sta;
}

GpibSimulatedBus& Bus()
{
    return GpibSimulatedBus::Instance();
}

} // namespace

extern "C" {

int ibdev(int board, int primaryAddress, int, int timeout, int eoi, int)
{
    GpibSimStatus status;
    const int descriptor = Bus().Ibdev(board, primaryAddress, timeout, eoi, status);
    Publish(status);
    return descriptor;
}

int ibclr(int descriptor)
{
    GpibSimStatus status;
    Bus().Ibclr(descriptor, status);
    return PublishDescriptorCall(status);
}

int ibeot(int descriptor, int value)
{
    GpibSimStatus status;
    Bus().Ibeot(descriptor, value, status);
    return PublishDescriptorCall(status);
}

int ibonl(int descriptor, int value)
{
    GpibSimStatus status;
    Bus().Ibonl(descriptor, value, status);
    return PublishDescriptorCall(status);
}

int ibsre(int descriptor, int value)
{
    GpibSimStatus status;
    Bus().Ibsre(descriptor, value, status);
    return PublishDescriptorCall(status);
}

int ibtmo(int descriptor, int value)
{
    GpibSimStatus status;
    Bus().Ibtmo(descriptor, value, status);
    return PublishDescriptorCall(status);
}

void Send(int board, int address, const void* bytes, long count, int endMode)
{
    GpibSimStatus status;
    Bus().Send(board, address, static_cast<const unsigned char*>(bytes), count, endMode, status);
    Publish(status);
}

void Receive(int board, int address, void* buffer, long count, int termination)
{
    GpibSimStatus status;
    Bus().Receive(board, address, static_cast<unsigned char*>(buffer), count, termination, status);
    Publish(status);
}

void RcvRespMsg(int board, void* buffer, long count, int termination)
{
    GpibSimStatus status;
    Bus().RcvRespMsg(board, static_cast<unsigned char*>(buffer), count, termination, status);
    Publish(status);
}

void SendCmds(int board, const void* commands, long count)
{
    GpibSimStatus status;
    Bus().SendCmds(board, static_cast<const unsigned char*>(commands), count, status);
    Publish(status);
}

void SendIFC(int board)
{
    GpibSimStatus status;
    Bus().SendIFC(board, status);
    Publish(status);
}

void GpibSimReset()
{
    Bus().Reset();
    Publish(GpibSimStatus { 0, 0, 0 });
}

int GpibSimAttach(int board, int address, GpibSimInstrument* instrument)
{
    return Bus().Attach(board, address, instrument) ? 1 : 0;
}

void GpibSimDetach(int board, int address)
{
    Bus().Detach(board, address);
}

void GpibSimFailNext(const char* function, int error)
{
    Bus().FailNext(function, error);
}

int GpibSimOpenDescriptors()
{
    return Bus().OpenDescriptors();
}

int GpibSimViolations(int board)
{
    return Bus().Violations(board);
}

int GpibSimTimeoutCode(int descriptor)
{
    return Bus().TimeoutCode(descriptor);
}

long GpibSimReadLog(char* buffer, long size)
{
    const std::string log = Bus().LogText();
    if (buffer != nullptr && size > 0) {
        const std::size_t copied = std::min(log.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, log.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<long>(log.size());
}

} // extern "C"

static_assert(std::is_same_v<decltype(ibdev), GpibIbdevEntry>);
static_assert(std::is_same_v<decltype(ibclr), GpibDescriptorEntry>);
static_assert(std::is_same_v<decltype(ibtmo), GpibDescriptorValueEntry>);
static_assert(std::is_same_v<decltype(Send), GpibSendEntry>);
static_assert(std::is_same_v<decltype(Receive), GpibReceiveEntry>);
static_assert(std::is_same_v<decltype(RcvRespMsg), GpibRcvRespMsgEntry>);
static_assert(std::is_same_v<decltype(SendCmds), GpibSendCmdsEntry>);
static_assert(std::is_same_v<decltype(SendIFC), GpibBoardEntry>);
static_assert(std::is_same_v<decltype(GpibSimAttach), GpibSimAttachEntry>);
static_assert(std::is_same_v<decltype(GpibSimReadLog), GpibSimReadLogEntry>);
