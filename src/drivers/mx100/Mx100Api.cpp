#include "drivers/mx100/Mx100Api.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "drivers/mx100/DaqmxApi.h"
#include "win/io/FileSystem.h"
#include "win/system/DynamicLibrary.h"

std::atomic<BYTE> Mx100Available { 0 };
std::string Mx100ApiError;

namespace daqmx {
#define ZMO_DAQMX_DEFINE(result, name, parameters) result(*name) parameters = nullptr;
ZMO_DAQMX_ENTRY_POINTS(ZMO_DAQMX_DEFINE)
ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_DAQMX_DEFINE)
#undef ZMO_DAQMX_DEFINE
} // namespace daqmx

namespace {

struct EntryPoint {
    const char* Name;
    void (*Store)(void* address);
};

#define ZMO_DAQMX_SLOT(result, name, parameters)                                                                  \
    { #name, [](void* address) { daqmx::name = reinterpret_cast<result(*) parameters>(address); } },

const EntryPoint kDaqmxEntryPoints[] = { ZMO_DAQMX_ENTRY_POINTS(ZMO_DAQMX_SLOT) };
const EntryPoint kInitCommEntryPoints[] = { ZMO_DAQMX_INIT_COMM_ENTRY_POINTS(ZMO_DAQMX_SLOT) };
#undef ZMO_DAQMX_SLOT

const std::string& GetMx100ApiError()
{
    return Mx100ApiError;
}

struct UnitLibrary {
    const char* Name;
    const EntryPoint* EntryPoints;
    std::size_t Count;
    win::DynamicLibrary Module;
};

UnitLibrary g_daqmx { "DAQMX", kDaqmxEntryPoints, std::size(kDaqmxEntryPoints), {} };
UnitLibrary g_initComm { "DAQMXInitComm", kInitCommEntryPoints, std::size(kInitCommEntryPoints), {} };

// "X" is libX.so in the program folder, else on the system library path.
bool LoadByName(UnitLibrary& library)
{
    const std::string file = FormatText("lib%s.so", library.Name);
    const std::string local = MakeAbsolutePath(file, GetProgramFolder());
    return (win::FileExists(local) && library.Module.Load(local)) || library.Module.Load(file);
}

// The reason the library could not be bound; empty when every entry point is.
std::string Bind(UnitLibrary& library)
{
    if (!LoadByName(library))
        return FormatText("%s.DLL load error", library.Name);
    for (std::size_t index = 0; index < library.Count; ++index) {
        const EntryPoint& entry = library.EntryPoints[index];
        void* address = library.Module.Symbol(entry.Name);
        if (address == nullptr)
            return FormatText("%s.DLL address error %s", library.Name, entry.Name);
        entry.Store(address);
    }
    return std::string();
}

void Unbind(UnitLibrary& library)
{
    library.Module.Free();
    for (std::size_t index = 0; index < library.Count; ++index)
        library.EntryPoints[index].Store(nullptr);
}

} // namespace

bool LoadMx100Api()
{
    Mx100ApiError.clear();
    std::string failure;
    if (!g_daqmx.Module.IsLoaded())
        failure = Bind(g_daqmx);
    if (failure.empty() && !g_initComm.Module.IsLoaded())
        failure = Bind(g_initComm);
    if (failure.empty()) {
        Mx100Available = 1;
        return true;
    }
    UnloadMx100Api();
    Mx100ApiError = failure;
    WriteLog("%s\n", failure.c_str());
    return false;
}

void UnloadMx100Api()
{
    Unbind(g_daqmx);
    Unbind(g_initComm);
    Mx100Available = 0;
}

const VendorLibraryHook& Mx100StartupHook()
{
    static const VendorLibraryHook hook { LoadMx100Api, GetMx100ApiError, UnloadMx100Api, "MX100 読込 エラー\n\n%s\n" };
    return hook;
}
