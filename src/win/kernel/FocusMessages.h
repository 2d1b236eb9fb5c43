#pragma once
// The keyboard focus coming and going, and a window enabled or disabled.

#include "win/kernel/WinHandles.h"

constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
