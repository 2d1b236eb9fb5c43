// The network set-up library's C entry points; nothing else leaves
// libDAQMXInitComm.so. The search of units on the network is not provided yet.

// First, so that the prototypes are exported wherever else they are included.
#pragma GCC visibility push(default)
#include "drivers/mx100/DaqmxApi.h"
extern "C" {
#define ZMO_DAQMX_EXPORT(result, name, parameters) result name parameters;
ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_DAQMX_EXPORT)
#undef ZMO_DAQMX_EXPORT
}
#pragma GCC visibility pop

// The entry points that are not provided name their parameters all the same.
#pragma GCC diagnostic ignored "-Wunused-parameter"

extern "C" {

int openMXInitComm(int reserved, int* result)
{
    return daqmx::kNotProvided;
}

int closeMXInitComm(int handle)
{
    return daqmx::kNotProvided;
}

int setNetInfoMXInitComm(int handle, const void* unit, const void* netInfo)
{
    return daqmx::kNotProvided;
}

int setSegmentMXInitComm(int handle, const void* unit, int mode, int milliseconds, const int* digits,                                        int* result)
{
    return daqmx::kNotProvided;
}

int talkQueryMXInitComm(int handle)
{
    return daqmx::kNotProvided;
}

int getQueryDataMXInitComm(int handle, void* unit)
{
    return daqmx::kNotProvided;
}

int getVersionAPIMXInitComm()
{
    return daqmx::kNotProvided;
}

int getRevisionAPIMXInitComm()
{
    return daqmx::kNotProvided;
}

int setTimeOutMXInitComm(int handle, int seconds)
{
    return daqmx::kNotProvided;
}

int openBroadcastMXInitComm(int reserved, int* result)
{
    return daqmx::kNotProvided;
}

} // extern "C"
