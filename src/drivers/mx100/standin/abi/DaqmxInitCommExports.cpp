// The network set-up library's C entry points; nothing else leaves
// libDAQMXInitComm.so. The search reaches the units on the loopback
// network alone, at the unit library's port.

// First, so that the prototypes are exported wherever else they are included.
#pragma GCC visibility push(default)
#include "drivers/mx100/DaqmxApi.h"
extern "C" {
// Declares the list's functions while default visibility is in force, so that the definitions
// below are exported and have to match their entries exactly.
#define ZMO_DAQMX_EXPORT(result, name, parameters) result name parameters;
ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_DAQMX_EXPORT)
#undef ZMO_DAQMX_EXPORT
}
#pragma GCC visibility pop

#include "drivers/mx100/DaqmxRecords.h"
#include "drivers/mx100/standin/MxSearches.h"
#include "drivers/mx100/standin/MxUnitCalls.h"
#include "drivers/mx100/standin/MxWire.h"

using namespace mxstandin;

namespace {

constexpr int kVersion = 1;
constexpr int kRevision = 0;

// Both open calls end here. A handle of 0 means failure: the caller then gets 0 back and
// kConnectFailed in result. As result may be null, the returned handle has to be enough to tell.
int OpenSearch(int* result)
{
    const int handle = MxSearches::Instance().Open(UnitPort());
    if (result != nullptr)
        *result = handle != 0 ? daqmx::kOk : daqmx::kConnectFailed;
    return handle;
}

// Addresses a request to one found unit, given by the record that getQueryDataMXInitComm filled
// in.
int AskUnit(int handle, const char* name, const void* unit, std::vector<std::string> tokens)
{
    // The shared pointer keeps the search alive until the exchange ends, even if the handle is
    // closed meanwhile.
    const std::shared_ptr<MxSearch> search = MxSearches::Instance().Find(handle);
    if (!search)
        return daqmx::kNotConnected;
    if (unit == nullptr)
        return daqmx::kBadArgument;
    // The unit's record goes in front: tokens {mode, milliseconds} become {unit, mode,
    // milliseconds}.
    tokens.insert(tokens.begin(), RecordToken(unit, daqmx::netinfo::kFoundUnitSize));
    return search->Ask(name, tokens);
}

} // namespace

extern "C" {

int openMXInitComm(int, int* result)
{
    return OpenSearch(result);
}

int openBroadcastMXInitComm(int, int* result)
{
    return OpenSearch(result);
}

int closeMXInitComm(int handle)
{
    return MxSearches::Instance().Close(handle) ? daqmx::kOk : daqmx::kNotConnected;
}

int setNetInfoMXInitComm(int handle, const void* unit, const void* netInfo)
{
    // Tested before the handle, because the token is built from netInfo before AskUnit looks the
    // search up.
    if (netInfo == nullptr)
        return daqmx::kBadArgument;
    return AskUnit(handle, "setNetInfoMXInitComm", unit, { RecordToken(netInfo, daqmx::netinfo::kNetInfoSize) });
}

int setSegmentMXInitComm(int handle, const void* unit, int mode, int milliseconds, const int* digits, int* result)
{
    if (digits == nullptr)
        return daqmx::kBadArgument;
    // Cleared before the handle is checked, so it reads 0 even when the answer is kNotConnected.
    if (result != nullptr)
        *result = 0;
    return AskUnit(handle, "setSegmentMXInitComm", unit,
        { IntToken(mode), IntToken(milliseconds), IntToken(digits[0]), IntToken(digits[1]) });
}

int talkQueryMXInitComm(int handle)
{
    const std::shared_ptr<MxSearch> search = MxSearches::Instance().Find(handle);
    return search ? search->Query() : daqmx::kNotConnected;
}

int getQueryDataMXInitComm(int handle, void* unit)
{
    const std::shared_ptr<MxSearch> search = MxSearches::Instance().Find(handle);
    if (!search)
        return daqmx::kNotConnected;
    if (unit == nullptr)
        return daqmx::kBadArgument;
    // Hands out one unit a call; a caller runs talkQueryMXInitComm first, then repeats this until
    // kNoInstantData ends the list.
    return search->NextFound(unit) ? daqmx::kOk : daqmx::kNoInstantData;
}

int getVersionAPIMXInitComm()
{
    return kVersion;
}

int getRevisionAPIMXInitComm()
{
    return kRevision;
}

int setTimeOutMXInitComm(int handle, int seconds)
{
    const std::shared_ptr<MxSearch> search = MxSearches::Instance().Find(handle);
    if (!search)
        return daqmx::kNotConnected;
    search->SetTimeout(seconds);
    return daqmx::kOk;
}

} // extern "C"
