#pragma once
// The application's sixteen custom colours, offered by every colour dialog
// and kept in the environment settings. Held here until the application
// object owns them.

#include "win/kernel/WinTypes.h"

#include <array>

using CustomColorList = std::array<COLORREF, 16>;

// Each white until the settings give others.
CustomColorList& ApplicationCustomColors();
