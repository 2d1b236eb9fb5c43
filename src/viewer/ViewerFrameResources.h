#pragma once
// The viewer's own frame resources: its tool bar with the colour bitmap of
// its buttons, and its menu bar. The other bars are the shared frame's.

#include "win/frame/CMenu.h"
#include "win/kernel/WinTypes.h"

#include <vector>

constexpr UINT kViewerToolBarResource = 505;
constexpr UINT kViewerToolBarBitmap = 520;

// Registers the tool bar and its bitmap once; later calls do nothing.
void RegisterViewerFrameResources();

// The menu bar: the viewer's commands, none of measuring.
const std::vector<win::MenuTableEntry>& ViewerMenuTable();
