/*
 * Loads an optional shared library once and keeps it, with its three function pointers, in a
 * single static object that the getters read. Loading is all or nothing: if one symbol is missing,
 * everything is released again. There is no lock, so loading, unloading and use need to be kept in
 * order by the caller.
 */
#include "core/PointerHook.h"

#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "win/io/FileSystem.h"
#include "win/system/DynamicLibrary.h"

namespace {

const char* const kLibraryFile = "libPointerHook.so";

struct PointerHookLibrary {
    win::DynamicLibrary library;
    PointerHookStartFunction start = nullptr;
    PointerHookEndFunction end = nullptr;
    IsPointerHookFunction isHooked = nullptr;

    void Clear()
    {
        library.Free();
        // The addresses lie inside the freed library, so they are cleared with it. Copies that
        // callers took from the getters are dead too.
        start = nullptr;
        end = nullptr;
        isHooked = nullptr;
    }
};

PointerHookLibrary& Hook()
{
    static PointerHookLibrary hook;
    return hook;
}

} // namespace

BOOL LoadPointerHookLibrary()
{
    PointerHookLibrary& hook = Hook();
    if (hook.library.IsLoaded())
        return TRUE;
    const std::string path = MakeAbsolutePath(kLibraryFile, GetProgramFolder());
    // The library is optional: its absence is no fault, a file that does not load is.
    if (!win::FileExists(path))
        return FALSE;
    if (!hook.library.Load(path)) {
        WriteLog("%s cannot be loaded: %s\n", path.c_str(), hook.library.LastError().c_str());
        return FALSE;
    }
    // Symbols are found by name only and the cast checks nothing, so the library's signatures must
    // match the declared types exactly.
    hook.start = reinterpret_cast<PointerHookStartFunction>(hook.library.Symbol("PointerHookStart"));
    hook.end = reinterpret_cast<PointerHookEndFunction>(hook.library.Symbol("PointerHookEnd"));
    hook.isHooked = reinterpret_cast<IsPointerHookFunction>(hook.library.Symbol("IsPointerHook"));
    if (hook.start == nullptr || hook.end == nullptr || hook.isHooked == nullptr) {
        WriteLog("%s lacks PointerHookStart, PointerHookEnd or IsPointerHook\n", path.c_str());
        hook.Clear();
        return FALSE;
    }
    return TRUE;
}

void UnloadPointerHookLibrary()
{
    Hook().Clear();
}

PointerHookStartFunction GetPointerHookStart()
{
    return Hook().start;
}

PointerHookEndFunction GetPointerHookEnd()
{
    return Hook().end;
}

IsPointerHookFunction GetIsPointerHook()
{
    return Hook().isHooked;
}
