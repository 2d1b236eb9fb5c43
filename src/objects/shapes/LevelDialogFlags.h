#pragma once
// Option flags that an object's setting dialog passes to the colour-level
// dialogs, by what the object can show of a level.

#include "win/kernel/WinTypes.h"

#include <cstddef>

// The colours are a gradation's first and last colour.
constexpr UINT kLevelStartEndColours = 0x01;
// The level has a text.
constexpr UINT kLevelText = 0x02;
constexpr UINT kLevelGradation = 0x04;
constexpr UINT kLevelBlink = 0x08;
// The level can disable its object; new levels start in button colours.
constexpr UINT kLevelDisable = 0x10;

// Most levels one list holds.
constexpr std::size_t kMaxLevelEntries = 30;
