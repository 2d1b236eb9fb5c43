// A stand-in of the mouse-hook library: it records the hook state only.

namespace {
int g_hooked = 0;
}

extern "C" int PointerHookStart(void* window)
{
    g_hooked = window != nullptr ? 1 : 0;
    return g_hooked;
}

#ifndef WITHOUT_HOOK_END
extern "C" void PointerHookEnd()
{
    g_hooked = 0;
}
#endif

extern "C" int IsPointerHook()
{
    return g_hooked;
}
