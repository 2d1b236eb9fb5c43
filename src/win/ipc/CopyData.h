#pragma once
// The block a WM_COPYDATA message carries to a window of another process.

#include "win/kernel/WinTypes.h"

#include <cstdint>

constexpr UINT WM_COPYDATA = 0x004A;

struct COPYDATASTRUCT {
    std::uintptr_t dwData = 0;
    DWORD cbData = 0;
    void* lpData = nullptr;
};
