// The library's C entry points; nothing else leaves libtmctl.so. No exception
// crosses the boundary and nothing is printed.

// First, so that the prototypes are exported wherever else they are included.
#pragma GCC visibility push(default)
#include "drivers/wt/tmctl/TmctlAbi.h"
#pragma GCC visibility pop

#include "drivers/wt/tmctl/TmctlCalls.h"
#include "drivers/wt/tmctl/TmctlRegistry.h"
#include "drivers/wt/tmctl/TmctlSerialNumber.h"

#include <cstring>

using namespace tmctl;

namespace {

// Runs an entry point's body after TmctlCalls has seen the call. A non-zero code from Enter
// replaces the body altogether and is recorded for the id. An exception becomes SystemError,
// because letting one out of a noexcept function would end the process; that code is not recorded
// here.
template <class Body> int Guarded(const char* entryPoint, int id, Body body) noexcept
{
    try {
        if (const int code = TmctlCalls::Instance().Enter(entryPoint))
            return TmctlRegistry::Instance().Fail(id, code);
        return body();
    } catch (...) {
        return SystemError;
    }
}

// Looks the id up and runs the body on its connection. The local shared_ptr keeps the connection
// alive until the body returns, even when another thread finishes the same id meanwhile.
template <class Body> int OnConnection(const char* entryPoint, int id, Body body) noexcept
{
    return Guarded(entryPoint, id, [&]() -> int {
        const std::shared_ptr<TmctlConnection> connection = TmctlRegistry::Instance().Find(id);
        return connection ? body(*connection) : BadDeviceId;
    });
}

// Answers Unsupported and records it for the id, so that TmcGetLastError can report it. The call
// still passes through Guarded and is entered under its own name.
int NotProvided(const char* entryPoint, int id) noexcept
{
    return Guarded(entryPoint, id, [&]() -> int { return TmctlRegistry::Instance().Fail(id, Unsupported); });
}

int CopyText(const std::string& text, char* buffer, std::size_t size)
{
    // The terminator needs room too: "Z4131" takes 6 bytes. A buffer too small is left unwritten
    // rather than given a cut text.
    if (text.size() + 1 > size)
        return BadArgument;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return Ok;
}

} // namespace

extern "C" {

int TmcInitialize(int wire, const char* address, int* id)
{
    // Cleared before Guarded, so the caller reads 0 even when the body never runs.
    if (id)
        *id = 0;
    return Guarded("TmcInitialize", 0, [&]() -> int {
        int opened = 0;
        // Open is not tried without a place for the id, since the caller could then never finish
        // the connection.
        const int code = id ? TmctlRegistry::Instance().Open(wire, address, opened) : BadArgument;
        if (id)
            *id = opened;
        return code;
    });
}

int TmcSend(int id, const char* text)
{
    // A null text is refused through the connection's own Fail, not by a bare BadArgument.
    return OnConnection("TmcSend", id,
        [&](TmctlConnection& connection) -> int { return text ? connection.Send(text) : connection.Fail(BadArgument); });
}

int TmcReceive(int id, char* buffer, int size, int* length)
{
    return OnConnection(
        "TmcReceive", id, [&](TmctlConnection& connection) -> int { return connection.Receive(buffer, size, length); });
}

int TmcReceiveBlockHeader(int id, int* length)
{
    return OnConnection(
        "TmcReceiveBlockHeader", id, [&](TmctlConnection& connection) -> int { return connection.ReceiveBlockHeader(length); });
}

int TmcReceiveBlockData(int id, char* buffer, int asked, int* received, int* end)
{
    return OnConnection("TmcReceiveBlockData", id,
        [&](TmctlConnection& connection) -> int { return connection.ReceiveBlockData(buffer, asked, received, end); });
}

// The second argument is ignored, but the id must still be known: an unknown one gives BadDeviceId
// instead of Ok.
int TmcSetRen(int id, int)
{
    return OnConnection("TmcSetRen", id, [](TmctlConnection&) -> int { return Ok; });
}

// Goes to the registry directly instead of through OnConnection, because an id without a
// connection has a recorded failure as well.
int TmcGetLastError(int id)
{
    return Guarded("TmcGetLastError", id, [&]() -> int { return TmctlRegistry::Instance().LastError(id); });
}

int TmcSetTerm(int id, int eos, int eot)
{
    return OnConnection("TmcSetTerm", id, [&](TmctlConnection& connection) -> int { return connection.SetTerm(eos, eot); });
}

int TmcSetTimeout(int id, int units)
{
    return OnConnection("TmcSetTimeout", id, [&](TmctlConnection& connection) -> int { return connection.SetTimeout(units); });
}

// Finish returns nothing, so the answer is Ok whether or not the id had a connection.
int TmcFinish(int id)
{
    return Guarded("TmcFinish", id, [&]() -> int {
        TmctlRegistry::Instance().Finish(id);
        return Ok;
    });
}

int TmcEncodeSerialNumber(char* encoded, std::size_t size, const char* serial)
{
    return Guarded("TmcEncodeSerialNumber", 0, [&]() -> int {
        std::string text;
        // The null tests must stay first: EncodeSerialNumber takes a std::string, which cannot be
        // built from a null pointer.
        if (!encoded || !serial || !EncodeSerialNumber(serial, text))
            return BadArgument;
        return CopyText(text, encoded, size);
    });
}

#ifndef ZMO_TMCTL_WITHOUT_DECODE
int TmcDecodeSerialNumber(char* decoded, std::size_t size, const char* encoded)
{
    return Guarded("TmcDecodeSerialNumber", 0, [&]() -> int {
        std::string text;
        // As in encoding, the null tests guard the conversion to std::string; text that is not a
        // valid encoding gives the same BadArgument.
        if (!decoded || !encoded || !DecodeSerialNumber(encoded, text))
            return BadArgument;
        return CopyText(text, decoded, size);
    });
}
#endif

int TmcDeviceClear(int id) { return NotProvided("TmcDeviceClear", id); }
int TmcSendByLength(int id, const char*, int) { return NotProvided("TmcSendByLength", id); }
int TmcSendSetup(int id) { return NotProvided("TmcSendSetup", id); }
int TmcSendOnly(int id, const char*, int, int) { return NotProvided("TmcSendOnly", id); }
int TmcReceiveSetup(int id) { return NotProvided("TmcReceiveSetup", id); }
int TmcReceiveOnly(int id, char*, int, int*) { return NotProvided("TmcReceiveOnly", id); }
int TmcCheckEnd(int id) { return NotProvided("TmcCheckEnd", id); }
// Has no id parameter, so its failure is recorded under 0, as for the other calls made without a
// connection.
int TmcSearchDevices(int, void*, int, int*, const char*) { return NotProvided("TmcSearchDevices", 0); }
int TmcWaitSRQ(int id, char*, int) { return NotProvided("TmcWaitSRQ", id); }
int TmcAbortWaitSRQ(int id) { return NotProvided("TmcAbortWaitSRQ", id); }
int TmcSetCallback(int id, void (*)(int, unsigned char, int, int), int, int) { return NotProvided("TmcSetCallback", id); }
int TmcResetCallback(int id) { return NotProvided("TmcResetCallback", id); }

// A null name is ignored, and an exception is swallowed, so the caller gets no sign that the fault
// was not set.
void ZmoTmcInjectFault(const char* entryPoint, int nthCall, int code)
{
    try {
        if (entryPoint)
            TmctlCalls::Instance().Inject(entryPoint, nthCall, code);
    } catch (...) {
    }
}

void ZmoTmcClearFaults()
{
    TmctlCalls::Instance().Clear();
}

// Answers 0 for a null name and also when counting throws.
int ZmoTmcCallCount(const char* entryPoint)
{
    try {
        return entryPoint ? TmctlCalls::Instance().Count(entryPoint) : 0;
    } catch (...) {
        return 0;
    }
}

} // extern "C"
