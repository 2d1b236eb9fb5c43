#include "ui/frame/FrameResources.h"

#include "support/ToolBarStrips.h"
#include "win/painting/CBitmap.h"
#include "win/system/Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using zmotest::CommandsOf;
using Bar = zmotest::ToolBarStrip;
constexpr int kSide = zmotest::kToolBarTileSide;
constexpr COLORREF kTransparent = zmotest::kToolBarTileTransparent;

std::vector<Bar> Bars()
{
    RegisterFrameResources();
    return {
        { "tool bar", kToolBarBitmap, CommandsOf(504) },
        { "start-up object bar", kStartupObjectBarBitmap, CommandsOf(509) },
        { "object bar", kObjectBarBitmap, CommandsOf(507) },
        { "layout bar", kLayoutBarBitmap, CommandsOf(508) },
        { "message bar", kMessageBarBitmap, CommandsOf(516) },
        { "refrigerant button", kMollierBitmap, { 32880 } },
    };
}

TEST(FrameResources, EveryBarsStripHoldsOneDrawnImageForEachButton)
{
    const std::map<std::string, std::size_t> buttons { { "tool bar", 14 }, { "start-up object bar", 9 },
        { "object bar", 17 }, { "layout bar", 9 }, { "message bar", 1 }, { "refrigerant button", 1 } };
    for (const Bar& bar : Bars()) {
        EXPECT_EQ(buttons.at(bar.name), bar.commands.size()) << bar.name;
        zmotest::ExpectOneDrawnTileEach(bar);
    }
}

TEST(FrameResources, ACommandLooksTheSameOnEveryBarAndLikeNoOtherCommand)
{
    zmotest::ExpectOneLookPerCommand(Bars());
}

TEST(FrameResources, ImagesShowWhatTheirCommandsDo)
{
    struct Probe {
        const char* what;
        UINT bitmap;
        int image;
        int x;
        int y;
        COLORREF colour;
    };
    constexpr COLORREF green = RGB(0, 255, 0);
    constexpr COLORREF red = RGB(255, 0, 0);
    constexpr COLORREF navy = RGB(0, 0, 128);
    constexpr COLORREF black = RGB(0, 0, 0);
    const Probe probes[] = {
        { "start: green inside the triangle", kToolBarBitmap, 0, 8, 7, green },
        { "start: the triangle widens to the right", kToolBarBitmap, 0, 10, 7, green },
        { "start: and points there", kToolBarBitmap, 0, 10, 2, kTransparent },
        { "stop: a red square, top left", kToolBarBitmap, 1, 4, 4, red },
        { "stop: a red square, bottom right", kToolBarBitmap, 1, 11, 11, red },
        { "stop: nothing beside it", kToolBarBitmap, 1, 1, 7, kTransparent },
        { "previous page: the arrow's tip at the left", kToolBarBitmap, 8, 0, 7, navy },
        { "next page: the arrow's tip at the right", kToolBarBitmap, 9, 15, 7, navy },
        { "align left: the rule down the left edge", kLayoutBarBitmap, 0, 0, 0, black },
        { "align left: from top to bottom", kLayoutBarBitmap, 0, 0, 15, black },
        { "align right: the rule down the right edge", kLayoutBarBitmap, 1, 15, 15, black },
        { "align top: the rule along the top", kLayoutBarBitmap, 2, 15, 0, black },
        { "align bottom: the rule along the bottom", kLayoutBarBitmap, 3, 0, 15, black },
    };
    RegisterFrameResources();
    for (const Probe& probe : probes) {
        win::CBitmap strip;
        ASSERT_TRUE(win::LoadBitmapResource(probe.bitmap, strip));
        EXPECT_EQ(probe.colour, strip.GetPixel(probe.image * kSide + probe.x, probe.y)) << probe.what;
    }
}

} // namespace
