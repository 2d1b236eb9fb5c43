#pragma once
// The tool bars' 16 × 16 button images, drawn as rows of palette letters: one
// image a command, so that a command looks the same on every bar.

#include "win/kernel/WinTypes.h"

#include <vector>

// The grey that the bars take as transparent.
constexpr COLORREF kToolBarTransparent = RGB(192, 192, 192);
constexpr int kToolBarImageSide = 16;

// The command's image, top row first; empty when none is drawn for it.
std::vector<COLORREF> ToolBarImagePixels(UINT command);
