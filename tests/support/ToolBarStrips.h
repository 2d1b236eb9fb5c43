#pragma once
// The button images of the bars' colour bitmaps, one 16 × 16 tile a button,
// for the tests of the bars' resources.

#include "win/frame/ControlBarStyles.h"
#include "win/painting/CBitmap.h"
#include "win/system/Resources.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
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

struct ToolBarStrip {
    const char* name;
    UINT bitmap;
    std::vector<UINT> commands;
};

// The strip is one row of tiles, each drawn.
inline void ExpectOneDrawnTileEach(const ToolBarStrip& bar)
{
    SCOPED_TRACE(bar.name);
    win::CBitmap strip;
    ASSERT_TRUE(win::LoadBitmapResource(bar.bitmap, strip));
    EXPECT_EQ(int(bar.commands.size()) * kToolBarTileSide, strip.GetWidth());
    EXPECT_EQ(kToolBarTileSide, strip.GetHeight());
    for (std::size_t i = 0; i < bar.commands.size(); ++i)
        EXPECT_FALSE(IsBlank(TileOf(strip, int(i)))) << "image " << i << " of command " << bar.commands[i];
}

// A strip out of step with its buttons shows one command's image on another's
// button, or two buttons alike: a command looks the same on every strip and
// like no other command.
inline void ExpectOneLookPerCommand(const std::vector<ToolBarStrip>& bars)
{
    std::map<UINT, ToolBarTile> imageOf;
    for (const ToolBarStrip& bar : bars) {
        win::CBitmap strip;
        ASSERT_TRUE(win::LoadBitmapResource(bar.bitmap, strip)) << bar.name;
        for (std::size_t i = 0; i < bar.commands.size(); ++i) {
            const ToolBarTile tile = TileOf(strip, int(i));
            const auto [seen, first] = imageOf.emplace(bar.commands[i], tile);
            EXPECT_TRUE(first || seen->second == tile) << bar.name << ": command " << bar.commands[i];
        }
    }
    for (auto a = imageOf.begin(); a != imageOf.end(); ++a) {
        for (auto b = std::next(a); b != imageOf.end(); ++b)
            EXPECT_NE(a->second, b->second) << "commands " << a->first << " and " << b->first;
    }
}

} // namespace zmotest
