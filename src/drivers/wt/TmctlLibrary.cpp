#include "drivers/wt/TmctlLibrary.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "win/io/FileSystem.h"
#include "win/system/DynamicLibrary.h"

namespace {

constexpr char kUsbDriverName[] = "YKMUSB.dll";
constexpr char kLibraryName[] = "tmctl.dll";

struct TmctlBinding {
    win::DynamicLibrary module;
    std::string path;
    std::string loadError;
    TmctlEntryPoints functions;
};

TmctlBinding& Binding()
{
    static TmctlBinding binding;
    return binding;
}

// "X.dll" stands in the program folder as libX.so.
std::string LibraryPath(const std::string& folder, const std::string& name)
{
    return folder + "/lib" + name.substr(0, name.rfind('.')) + ".so";
}

template <class Function> bool Bind(Function& slot, const char* name, std::string& missing)
{
    slot = reinterpret_cast<Function>(Binding().module.Symbol(name));
    if (!slot && missing.empty())
        missing = name;
    return slot != nullptr;
}

// The first entry point missing, in the binding order; empty when all are there.
std::string BindEntryPoints(TmctlEntryPoints& f)
{
    std::string missing;
    Bind(f.TmcInitialize, "TmcInitialize", missing) && Bind(f.TmcDeviceClear, "TmcDeviceClear", missing)
        && Bind(f.TmcSend, "TmcSend", missing) && Bind(f.TmcSendByLength, "TmcSendByLength", missing)
        && Bind(f.TmcSendSetup, "TmcSendSetup", missing) && Bind(f.TmcSendOnly, "TmcSendOnly", missing)
        && Bind(f.TmcReceive, "TmcReceive", missing) && Bind(f.TmcReceiveSetup, "TmcReceiveSetup", missing)
        && Bind(f.TmcReceiveOnly, "TmcReceiveOnly", missing)
        && Bind(f.TmcReceiveBlockHeader, "TmcReceiveBlockHeader", missing)
        && Bind(f.TmcReceiveBlockData, "TmcReceiveBlockData", missing) && Bind(f.TmcCheckEnd, "TmcCheckEnd", missing)
        && Bind(f.TmcSetRen, "TmcSetRen", missing) && Bind(f.TmcGetLastError, "TmcGetLastError", missing)
        && Bind(f.TmcSetTerm, "TmcSetTerm", missing) && Bind(f.TmcSetTimeout, "TmcSetTimeout", missing)
        && Bind(f.TmcFinish, "TmcFinish", missing) && Bind(f.TmcSearchDevices, "TmcSearchDevices", missing)
        && Bind(f.TmcWaitSRQ, "TmcWaitSRQ", missing) && Bind(f.TmcAbortWaitSRQ, "TmcAbortWaitSRQ", missing)
        && Bind(f.TmcSetCallback, "TmcSetCallback", missing) && Bind(f.TmcResetCallback, "TmcResetCallback", missing)
        && Bind(f.TmcEncodeSerialNumber, "TmcEncodeSerialNumber", missing)
        && Bind(f.TmcDecodeSerialNumber, "TmcDecodeSerialNumber", missing);
    return missing;
}

// The reason of the failed load; empty when bound.
std::string TryLoad()
{
    const std::string folder = GetProgramFolder();
    if (!win::FileExists(LibraryPath(folder, kUsbDriverName)))
        return std::string(kUsbDriverName) + ".DLL not exists.";
    const std::string path = LibraryPath(folder, kLibraryName);
    if (!win::FileExists(path))
        return std::string(kLibraryName) + ".DLL not exists.";
    TmctlBinding& binding = Binding();
    if (!binding.module.Load(path))
        return std::string(kLibraryName) + ".DLL load error.";
    const std::string missing = BindEntryPoints(binding.functions);
    if (!missing.empty())
        return std::string(kLibraryName) + ".DLL Func:" + missing + " address error.";
    binding.path = path;
    return std::string();
}

} // namespace

bool LoadTmctlLibrary()
{
    TmctlBinding& binding = Binding();
    binding.loadError.clear();
    if (binding.module.IsLoaded())
        return true;
    const std::string failure = TryLoad();
    if (failure.empty())
        return true;
    FreeTmctlLibrary();
    binding.loadError = failure;
    WriteLog("%s\n", failure.c_str());
    return false;
}

void FreeTmctlLibrary()
{
    TmctlBinding& binding = Binding();
    binding.functions = TmctlEntryPoints();
    binding.path.clear();
    binding.module.Free();
}

const std::string& GetTmctlLoadErrorText()
{
    return Binding().loadError;
}

const TmctlEntryPoints& TmctlFunctions()
{
    return Binding().functions;
}

std::string TmctlLibraryPath()
{
    return Binding().path;
}

const VendorLibraryHook& TmctlStartupHook()
{
    static const VendorLibraryHook hook { LoadTmctlLibrary, GetTmctlLoadErrorText, FreeTmctlLibrary,
        "tmctl 読込 エラー\n\n%s\n" };
    return hook;
}
