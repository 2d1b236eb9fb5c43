#pragma once
// The main frame's compiled-in resources: the tool-bar button tables and the
// bars' 16 × 16 button images, registered with the layer's resource access.

#include "win/kernel/WinTypes.h"

#include <vector>

// Registers them once; later calls do nothing.
void RegisterFrameResources();
// A bar's button table and its colour bitmap: the buttons' images side by
// side, separators skipped, for a build that registers bars of its own.
void AddToolBarResources(UINT resource, UINT bitmap, const std::vector<UINT>& buttons);

// The colour bitmaps of the bars and the refrigerant button.
constexpr UINT kToolBarBitmap = 518;
constexpr UINT kObjectBarBitmap = 521;
constexpr UINT kLayoutBarBitmap = 522;
constexpr UINT kStartupObjectBarBitmap = 523;
constexpr UINT kMessageBarBitmap = 524;
constexpr UINT kMollierBitmap = 525;
