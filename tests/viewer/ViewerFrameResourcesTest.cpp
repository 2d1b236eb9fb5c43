#include "viewer/ViewerFrameResources.h"

#include "support/ToolBarStrips.h"
#include "ui/frame/FrameResources.h"
#include "win/painting/CBitmap.h"
#include "win/system/Resources.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kSide = zmotest::kToolBarTileSide;
constexpr COLORREF kTransparent = zmotest::kToolBarTileTransparent;

zmotest::ToolBarStrip ViewerStrip()
{
    RegisterViewerFrameResources();
    return { "viewer's tool bar", kViewerToolBarBitmap, zmotest::CommandsOf(kViewerToolBarResource) };
}

TEST(ViewerFrameResources, TheToolBarsStripHoldsOneDrawnImageForEachOfItsThirteenButtons)
{
    const zmotest::ToolBarStrip strip = ViewerStrip();
    ASSERT_EQ(13u, strip.commands.size());
    zmotest::ExpectOneDrawnTileEach(strip);
}

// The viewer's buttons look as the measurement's buttons of the same command,
// and unlike every other command of either program.
TEST(ViewerFrameResources, ACommandLooksTheSameInBothProgramsAndLikeNoOtherCommand)
{
    RegisterFrameResources();
    zmotest::ExpectOneLookPerCommand({ { "tool bar", kToolBarBitmap, zmotest::CommandsOf(504) },
        { "start-up object bar", kStartupObjectBarBitmap, zmotest::CommandsOf(509) },
        { "object bar", kObjectBarBitmap, zmotest::CommandsOf(507) },
        { "layout bar", kLayoutBarBitmap, zmotest::CommandsOf(508) },
        { "message bar", kMessageBarBitmap, zmotest::CommandsOf(516) }, ViewerStrip() });
}

TEST(ViewerFrameResources, TheViewersOwnImagesShowWhatTheirCommandsDo)
{
    struct Probe {
        const char* what;
        int image;
        int x;
        int y;
        COLORREF colour;
    };
    constexpr COLORREF yellow = RGB(255, 255, 0);
    constexpr COLORREF red = RGB(255, 0, 0);
    constexpr COLORREF navy = RGB(0, 0, 128);
    constexpr COLORREF black = RGB(0, 0, 0);
    const Probe probes[] = {
        { "open: the folder's yellow front", 0, 6, 10, yellow },
        { "open: the folder's outline at the bottom", 0, 0, 13, black },
        { "open: nothing above the folder", 0, 8, 1, kTransparent },
        { "channel information: the first channel's red mark", 6, 2, 2, red },
        { "channel information: framed", 6, 15, 14, black },
        { "previous point: the arrow's tip at the left", 9, 0, 8, navy },
        { "previous point: the cursor at the right", 9, 12, 0, red },
        { "previous point: the point on the cursor", 9, 12, 8, black },
        { "next point: the arrow's tip at the right", 10, 15, 8, navy },
        { "next point: the cursor at the left", 10, 3, 0, red },
        { "synchronise: the left cursor", 11, 2, 0, red },
        { "synchronise: the right cursor", 11, 13, 0, red },
        { "synchronise: the arrow reaches the left cursor", 11, 3, 8, navy },
        { "synchronise: and the right one", 11, 12, 8, navy },
    };
    RegisterViewerFrameResources();
    win::CBitmap strip;
    ASSERT_TRUE(win::LoadBitmapResource(kViewerToolBarBitmap, strip));
    for (const Probe& probe : probes)
        EXPECT_EQ(probe.colour, strip.GetPixel(probe.image * kSide + probe.x, probe.y)) << probe.what;
}

} // namespace
