#pragma once
// A window timer's tick.

#include "win/kernel/WinHandles.h"

constexpr UINT WM_TIMER = 0x0113;
