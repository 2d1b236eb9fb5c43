#pragma once
// The button images of the bars' colour bitmaps, one 16 × 16 tile a button,
// for the tests of the bars' resources.

#include "win/frame/ControlBarStyles.h"
#include "win/painting/CBitmap.h"
#include "win/system/Resources.h"

#include <vector>

namespace zmotest {

inline constexpr int kToolBarTileSide = 16;
inline constexpr COLORREF kToolBarTileTransparent = RGB(192, 192, 192);

using ToolBarTile = std::vector<COLORREF>;

// The tile of the button at index, top row first.
inline ToolBarTile TileOf(const win::CBitmap& strip, int index)
{
    ToolBarTile tile;
    for (int y = 0; y < kToolBarTileSide; ++y) {
        for (int x = 0; x < kToolBarTileSide; ++x)
            tile.push_back(strip.GetPixel(index * kToolBarTileSide + x, y));
    }
    return tile;
}

// The commands of a registered tool bar, separators left out.
inline std::vector<UINT> CommandsOf(UINT toolBar)
{
    std::vector<UINT> commands;
    if (const std::vector<UINT>* buttons = win::FindToolBarResource(toolBar)) {
        for (const UINT id : *buttons) {
            if (id != ID_SEPARATOR)
                commands.push_back(id);
        }
    }
    return commands;
}

inline bool IsBlank(const ToolBarTile& tile)
{
    for (const COLORREF pixel : tile) {
        if (pixel != kToolBarTileTransparent)
            return false;
    }
    return true;
}

} // namespace zmotest
