#include "ui/frame/GraphDrawing.h"

#include "support/ImageProbes.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kPen = RGB(255, 0, 0);
constexpr RECT kFrame { 20, 20, 80, 80 };

struct EdgeCase {
    UINT edges;
    // Pen pixels a line of the edges covers, and corner pixels it must leave alone.
    std::vector<POINT> covered;
    std::vector<POINT> spared;
};

} // namespace

TEST(GraphDrawingRoutines, LogicalRectanglesInDeviceUnits)
{
    win::Image image(100, 100);
    win::CDC dc(image);
    dc.SetWindowOrg(10, 20);
    const RECT device = LogicalRectToDevice(&dc, RECT { 15, 25, 40, 60 });
    EXPECT_EQ(5, device.left);
    EXPECT_EQ(5, device.top);
    EXPECT_EQ(30, device.right);
    EXPECT_EQ(40, device.bottom);
}

TEST(GraphDrawingRoutines, GroovedEdgeOfOneSide)
{
    win::Image image(100, 100);
    win::CDC dc(image);
    DrawFrameEdge(&dc, RECT { 20, 50, 80, 50 }, BF_TOP, RGB(192, 192, 192), PS_SOLID, 2);
    EXPECT_NE(kWhite, image.GetPixel(50, 50));
    EXPECT_EQ(kWhite, image.GetPixel(50, 40));
    EXPECT_EQ(kWhite, image.GetPixel(50, 60));
    EXPECT_EQ(kWhite, image.GetPixel(10, 50)) << "only along the side";
}

// A width of 4: single sides stop 2 pixels short of the corners (the pen's half pixel reaches one of them),
// corners and the whole frame run through them.
TEST(GraphDrawingRoutines, PenLinesOfEveryEdgeCode)
{
    const std::vector<EdgeCase> cases {
        { BF_TOP, { { 23, 20 }, { 77, 20 } }, { { 20, 20 }, { 19, 20 }, { 80, 20 }, { 20, 50 } } },
        { BF_BOTTOM, { { 23, 80 }, { 77, 80 } }, { { 20, 80 }, { 19, 80 }, { 80, 80 }, { 50, 20 } } },
        { BF_LEFT, { { 20, 23 }, { 20, 77 } }, { { 20, 20 }, { 20, 19 }, { 20, 80 }, { 50, 20 } } },
        { BF_RIGHT, { { 80, 23 }, { 80, 77 } }, { { 80, 20 }, { 80, 19 }, { 80, 80 }, { 20, 50 } } },
        { BF_RECT, { { 20, 20 }, { 80, 20 }, { 80, 79 }, { 20, 79 }, { 50, 80 } }, {} },
        { BF_TOPLEFT, { { 20, 20 }, { 79, 20 }, { 20, 79 } }, { { 80, 50 }, { 50, 80 } } },
        { BF_TOPRIGHT, { { 21, 20 }, { 80, 20 }, { 80, 79 } }, { { 20, 50 }, { 50, 80 } } },
        { BF_BOTTOMLEFT, { { 20, 21 }, { 20, 80 }, { 79, 80 } }, { { 50, 20 }, { 80, 50 } } },
        { BF_BOTTOMRIGHT, { { 80, 21 }, { 80, 80 }, { 21, 80 } }, { { 50, 20 }, { 20, 50 } } },
    };
    for (const EdgeCase& edge : cases) {
        win::Image image(100, 100);
        win::CDC dc(image);
        DrawFrameEdge(&dc, kFrame, edge.edges, kPen, PS_SOLID, 4);
        for (const POINT& p : edge.covered)
            EXPECT_EQ(kPen, image.GetPixel(p.x, p.y)) << "edges " << edge.edges << " at " << p.x << "," << p.y;
        for (const POINT& p : edge.spared)
            EXPECT_NE(kPen, image.GetPixel(p.x, p.y)) << "edges " << edge.edges << " at " << p.x << "," << p.y;
    }
}

TEST(GraphDrawingRoutines, ThinWidthsAndOtherCodesGetOnlyTheThreeDimensionalEdges)
{
    struct Case {
        UINT edges;
        int width;
        POINT edgePixel;
    };
    for (const Case& c : { Case { BF_TOP, 1, { 50, 21 } }, Case { BF_RECT, 0, { 19, 50 } },
             Case { BF_LEFT | BF_RIGHT, 4, { 22, 50 } } }) {
        win::Image image(100, 100);
        win::CDC dc(image);
        DrawFrameEdge(&dc, kFrame, c.edges, kPen, PS_SOLID, c.width);
        EXPECT_EQ(0, zmotest::CountOfColour(image, kPen)) << "edges " << c.edges << " width " << c.width;
        EXPECT_NE(kWhite, image.GetPixel(c.edgePixel.x, c.edgePixel.y)) << "edges " << c.edges;
    }
}
