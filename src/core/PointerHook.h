#pragma once
// The loader of the mouse-pointer hook library, which the colour picker uses
// to take a colour from anywhere on the screen. The library is optional: it
// is looked for as libPointerHook.so in the program folder.

#include "win/kernel/WinTypes.h"

// "PointerHookStart" (window to report the next click to) → non-zero on success.
using PointerHookStartFunction = int (*)(void* window);
// "PointerHookEnd": ends the hook.
using PointerHookEndFunction = void (*)();
// "IsPointerHook" → non-zero while the hook runs.
using IsPointerHookFunction = int (*)();

// TRUE when the library is loaded with its three functions (also when it was loaded before);
// FALSE leaves nothing loaded, and a later call tries again.
BOOL LoadPointerHookLibrary();
void UnloadPointerHookLibrary();

// The bound functions; null while the library is not loaded.
PointerHookStartFunction GetPointerHookStart();
PointerHookEndFunction GetPointerHookEnd();
IsPointerHookFunction GetIsPointerHook();
