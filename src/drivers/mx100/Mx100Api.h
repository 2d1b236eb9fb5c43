#pragma once
// The binding of the two unit libraries, "DAQMX" and "DAQMXInitComm", loaded
// by name and bound entry point by entry point into the pointers of
// DaqmxApi.h. Process-wide: start-up binds them once on the user-interface
// thread before any driver exists, exit unbinds them.

#include "acquisition/engine/VendorLibraryHook.h"
#include "win/kernel/WinTypes.h"

#include <atomic>
#include <string>

// 1 while every entry point is bound.
extern std::atomic<BYTE> Mx100Available;
// Why the last LoadMx100Api failed; empty after a success.
extern std::string Mx100ApiError;

// True at once when bound; else loads and binds both libraries in order, and
// on the first failure unbinds both, logs the reason and keeps it.
bool LoadMx100Api();
void UnloadMx100Api();
// The binding as start-up takes it for kind 9.
const VendorLibraryHook& Mx100StartupHook();
