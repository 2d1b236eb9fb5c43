#pragma once
// The block a WM_COPYDATA message carries to a window of another process.

#include "win/kernel/WinMessages.h"
#include "win/kernel/WinTypes.h"

#include <cstdint>

struct COPYDATASTRUCT {
    std::uintptr_t dwData = 0;
    DWORD cbData = 0;
    void* lpData = nullptr;
};
