#pragma once
// The main frame's compiled-in resources: the tool-bar button tables and the
// bars' 16 × 16 button images, registered with the layer's resource access.

#include "win/kernel/WinTypes.h"

// Registers them once; later calls do nothing.
void RegisterFrameResources();

// The colour bitmaps of the bars and the refrigerant button.
constexpr UINT kToolBarBitmap = 518;
constexpr UINT kObjectBarBitmap = 521;
constexpr UINT kLayoutBarBitmap = 522;
constexpr UINT kStartupObjectBarBitmap = 523;
constexpr UINT kMessageBarBitmap = 524;
constexpr UINT kMollierBitmap = 525;
