#include "app/services/Mx100LibraryHook.h"

namespace {

const Mx100LibraryHook* g_hook = nullptr;

} // namespace

void SetMx100LibraryHook(const Mx100LibraryHook* hook)
{
    g_hook = hook;
}

const Mx100LibraryHook* GetMx100LibraryHook()
{
    return g_hook;
}
