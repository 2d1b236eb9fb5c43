#pragma once
// The state of keys: the modifiers and the mouse buttons, by virtual key.

#include "win/kernel/WinMessages.h"

// The bracket keys: "[" ("{" with Shift) and "]" ("}").
constexpr UINT VK_OEM_4 = 0xDB;
constexpr UINT VK_OEM_6 = 0xDD;

namespace win {

// High bit set while the key is down (shift, control, alt and mouse buttons).
short GetKeyState(int virtualKey);

inline bool IsKeyDown(UINT virtualKey)
{
    return GetKeyState(int(virtualKey)) < 0;
}

} // namespace win
