#pragma once
// The block a WM_COPYDATA message carries to a window of another process.

#include "win/WinMessages.h"
#include "win/WinTypes.h"

#include <cstdint>

struct COPYDATASTRUCT {
    std::uintptr_t dwData = 0;
    DWORD cbData = 0;
    void* lpData = nullptr;
};
