#include "acquisition/transports/GpibLibrary.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "win/io/FileSystem.h"
#include "win/system/DynamicLibrary.h"

#include <array>
#include <mutex>
#include <string>
#include <type_traits>

std::atomic<int> GpibLibrary::ibsta { 0 };
std::atomic<int> GpibLibrary::iberr { 0 };
std::atomic<long> GpibLibrary::ibcntl { 0 };

namespace {

const char* const kLibraryFile = "libGPIB-32.so";

enum class Entry { ibdev, ibclr, ibeot, ibonl, ibsre, ibtmo, Send, Receive, RcvRespMsg, SendCmds, SendIFC, Count };

constexpr std::array<const char*, static_cast<std::size_t>(Entry::Count)> kEntryNames = {
    "ibdev", "ibclr", "ibeot", "ibonl", "ibsre", "ibtmo", "Send", "Receive", "RcvRespMsg", "SendCmds", "SendIFC",
};

struct Binding {
    win::DynamicLibrary library;
    std::array<void*, kEntryNames.size()> entries {};
    int* sta = nullptr;
    int* err = nullptr;
    long* cnt = nullptr;

    bool HasStatusWords() const { return sta != nullptr && err != nullptr && cnt != nullptr; }

    void Clear()
    {
        library.Free();
        entries.fill(nullptr);
        sta = nullptr;
        err = nullptr;
        cnt = nullptr;
    }
};

Binding g_binding;
std::atomic<bool> g_bound { false };
// Taken only while the library is loaded, never around a call.
std::mutex g_loading;

// The program folder first, then the system library path.
bool LoadLibrary(win::DynamicLibrary& library)
{
    const std::string local = MakeAbsolutePath(kLibraryFile, GetProgramFolder());
    if (win::FileExists(local) && library.Load(local))
        return true;
    if (library.Load(kLibraryFile))
        return true;
    WriteLog("GPIBライブラリ %s を読み込めません: %s\n", kLibraryFile, library.LastError().c_str());
    return false;
}

void BindEntries(Binding& binding)
{
    std::string missing;
    for (std::size_t index = 0; index < kEntryNames.size(); ++index) {
        binding.entries[index] = binding.library.Symbol(kEntryNames[index]);
        if (binding.entries[index] == nullptr)
            missing += std::string(" ") + kEntryNames[index];
    }
    binding.sta = static_cast<int*>(binding.library.Symbol("user_ibsta"));
    binding.err = static_cast<int*>(binding.library.Symbol("user_iberr"));
    binding.cnt = static_cast<long*>(binding.library.Symbol("user_ibcntl"));
    const std::pair<const void*, const char*> words[] = {
        { binding.sta, "user_ibsta" }, { binding.err, "user_iberr" }, { binding.cnt, "user_ibcntl" } };
    for (const auto& [address, name] : words) {
        if (address == nullptr)
            missing += std::string(" ") + name;
    }
    if (!missing.empty())
        WriteLog("GPIBライブラリ %s にないもの:%s\n", kLibraryFile, missing.c_str());
}

const Binding& Bound()
{
    if (!g_bound.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> loading(g_loading);
        if (!g_bound.load(std::memory_order_relaxed)) {
            if (LoadLibrary(g_binding.library))
                BindEntries(g_binding);
            g_bound.store(true, std::memory_order_release);
        }
    }
    return g_binding;
}

GpibResult Publish(const GpibResult& result)
{
    GpibLibrary::ibsta.store(result.sta, std::memory_order_relaxed);
    GpibLibrary::iberr.store(result.err, std::memory_order_relaxed);
    GpibLibrary::ibcntl.store(result.cnt, std::memory_order_relaxed);
    return result;
}

// Calls the entry with the arguments and reads the status words after it; a
// missing entry or status word answers ERR without calling anything.
template <typename Function, typename... Arguments>
GpibResult CallReturning(Entry entry, int& returned, Arguments... arguments)
{
    const Binding& binding = Bound();
    auto* function = reinterpret_cast<Function*>(binding.entries[static_cast<std::size_t>(entry)]);
    if (function == nullptr || !binding.HasStatusWords())
        return Publish(GpibResult());
    if constexpr (std::is_void_v<std::invoke_result_t<Function, Arguments...>>)
        function(arguments...);
    else
        returned = function(arguments...);
    return Publish(GpibResult { *binding.sta, *binding.err, *binding.cnt });
}

template <typename Function, typename... Arguments>
GpibResult Call(Entry entry, Arguments... arguments)
{
    int ignored = 0;
    return CallReturning<Function>(entry, ignored, arguments...);
}

} // namespace

GpibResult GpibLibrary::ibdev(
    int board, int primaryAddress, int secondaryAddress, int timeout, int eoi, int eos, int& device)
{
    int descriptor = -1;
    const GpibResult result = CallReturning<GpibIbdevEntry>(
        Entry::ibdev, descriptor, board, primaryAddress, secondaryAddress, timeout, eoi, eos);
    device = result.Failed() ? -1 : descriptor;
    return result;
}

GpibResult GpibLibrary::ibclr(int descriptor)
{
    return Call<GpibDescriptorEntry>(Entry::ibclr, descriptor);
}

GpibResult GpibLibrary::ibeot(int descriptor, int value)
{
    return Call<GpibDescriptorValueEntry>(Entry::ibeot, descriptor, value);
}

GpibResult GpibLibrary::ibonl(int descriptor, int value)
{
    return Call<GpibDescriptorValueEntry>(Entry::ibonl, descriptor, value);
}

GpibResult GpibLibrary::ibsre(int descriptor, int value)
{
    return Call<GpibDescriptorValueEntry>(Entry::ibsre, descriptor, value);
}

GpibResult GpibLibrary::ibtmo(int descriptor, int value)
{
    return Call<GpibDescriptorValueEntry>(Entry::ibtmo, descriptor, value);
}

GpibResult GpibLibrary::Send(int board, int address, const void* bytes, long count, int endMode)
{
    return Call<GpibSendEntry>(Entry::Send, board, address, bytes, count, endMode);
}

GpibResult GpibLibrary::Receive(int board, int address, void* buffer, long count, int termination)
{
    return Call<GpibReceiveEntry>(Entry::Receive, board, address, buffer, count, termination);
}

GpibResult GpibLibrary::RcvRespMsg(int board, void* buffer, long count, int termination)
{
    return Call<GpibRcvRespMsgEntry>(Entry::RcvRespMsg, board, buffer, count, termination);
}

GpibResult GpibLibrary::SendCmds(int board, const void* commands, long count)
{
    return Call<GpibSendCmdsEntry>(Entry::SendCmds, board, commands, count);
}

GpibResult GpibLibrary::SendIFC(int board)
{
    return Call<GpibBoardEntry>(Entry::SendIFC, board);
}

void GpibLibrary::Reset()
{
    std::lock_guard<std::mutex> loading(g_loading);
    g_binding.Clear();
    g_bound.store(false, std::memory_order_release);
}
