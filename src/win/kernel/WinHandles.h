#pragma once
// Window handles, queued messages and the packing of message parameters; the
// sizes and values are the platform's, because callers and peers rely on them.

#include "win/kernel/WinTypes.h"

using UINT_PTR = std::uintptr_t;
using INT_PTR = std::intptr_t;
using DWORD_PTR = std::uintptr_t;

namespace win {

struct HWND__;
// A window's handle: unique for the life of the process, never reused, so a
// handle of a destroyed window is simply no longer valid.
using HWND = HWND__*;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

} // namespace win

constexpr WORD LOWORD(std::uintptr_t value)
{
    return WORD(value & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t value)
{
    return WORD((value >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high)
{
    return WPARAM(DWORD((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}
constexpr LPARAM MAKELPARAM(unsigned low, unsigned high)
{
    return LPARAM(DWORD((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}

// A window position or size the layer chooses.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);

namespace win {

// What a window is created with; WM_CREATE carries it in lParam. lpszName and
// lpszClass are cp932 texts that must stay valid until the window exists.
struct CREATESTRUCT {
    HWND hwndParent = nullptr;
    int cy = CW_USEDEFAULT;
    int cx = CW_USEDEFAULT;
    int y = CW_USEDEFAULT;
    int x = CW_USEDEFAULT;
    DWORD style = 0;
    const char* lpszName = nullptr;
    const char* lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

} // namespace win
