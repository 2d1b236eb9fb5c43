#pragma once
// Painting a window: its contents, its background and the palette.

#include "win/kernel/WinHandles.h"

constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_ERASEBKGND = 0x0014;
// A top-level window about to take the palette focus.
constexpr UINT WM_QUERYNEWPALETTE = 0x030F;
