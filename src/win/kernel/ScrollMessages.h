#pragma once
// Scroll bars and trackbars telling their window of a move.

#include "win/kernel/WinHandles.h"

constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
