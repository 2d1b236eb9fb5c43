#pragma once
// The instrument library bound by name from the program folder, beside its USB
// driver library, with its 24 entry points; process-wide, bound at start-up
// and freed at exit.

#include "acquisition/engine/VendorLibraryHook.h"
#include "drivers/wt/tmctl/TmctlAbi.h"

#include <string>

struct TmctlEntryPoints {
    decltype(&::TmcInitialize) TmcInitialize = nullptr;
    decltype(&::TmcDeviceClear) TmcDeviceClear = nullptr;
    decltype(&::TmcSend) TmcSend = nullptr;
    decltype(&::TmcSendByLength) TmcSendByLength = nullptr;
    decltype(&::TmcSendSetup) TmcSendSetup = nullptr;
    decltype(&::TmcSendOnly) TmcSendOnly = nullptr;
    decltype(&::TmcReceive) TmcReceive = nullptr;
    decltype(&::TmcReceiveSetup) TmcReceiveSetup = nullptr;
    decltype(&::TmcReceiveOnly) TmcReceiveOnly = nullptr;
    decltype(&::TmcReceiveBlockHeader) TmcReceiveBlockHeader = nullptr;
    decltype(&::TmcReceiveBlockData) TmcReceiveBlockData = nullptr;
    decltype(&::TmcCheckEnd) TmcCheckEnd = nullptr;
    decltype(&::TmcSetRen) TmcSetRen = nullptr;
    decltype(&::TmcGetLastError) TmcGetLastError = nullptr;
    decltype(&::TmcSetTerm) TmcSetTerm = nullptr;
    decltype(&::TmcSetTimeout) TmcSetTimeout = nullptr;
    decltype(&::TmcFinish) TmcFinish = nullptr;
    decltype(&::TmcSearchDevices) TmcSearchDevices = nullptr;
    decltype(&::TmcWaitSRQ) TmcWaitSRQ = nullptr;
    decltype(&::TmcAbortWaitSRQ) TmcAbortWaitSRQ = nullptr;
    decltype(&::TmcSetCallback) TmcSetCallback = nullptr;
    decltype(&::TmcResetCallback) TmcResetCallback = nullptr;
    decltype(&::TmcEncodeSerialNumber) TmcEncodeSerialNumber = nullptr;
    decltype(&::TmcDecodeSerialNumber) TmcDecodeSerialNumber = nullptr;
};

// True at once when bound; else binds, and on failure frees what it took,
// logs the reason and keeps it for GetTmctlLoadErrorText.
bool LoadTmctlLibrary();
void FreeTmctlLibrary();
const std::string& GetTmctlLoadErrorText();
// The bound entry points; every slot is null while unbound.
const TmctlEntryPoints& TmctlFunctions();
// The path the library was bound from; empty while unbound.
std::string TmctlLibraryPath();
// What the program's start-up binds for kind 12, with its failure message.
const VendorLibraryHook& TmctlStartupHook();
