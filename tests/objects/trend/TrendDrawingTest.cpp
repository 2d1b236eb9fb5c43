#include "objects/trend/TrendDrawing.h"

#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include <gtest/gtest.h>

TEST(TrendDrawingRoutines, LogicalRectanglesInDeviceUnits)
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

TEST(TrendDrawingRoutines, GroovedEdgeOfOneSide)
{
    const COLORREF white = RGB(255, 255, 255);
    win::Image image(100, 100);
    win::CDC dc(image);
    DrawFrameEdge(&dc, RECT { 20, 50, 80, 50 }, BF_TOP, RGB(192, 192, 192), PS_SOLID, 2);
    EXPECT_NE(white, image.GetPixel(50, 50));
    EXPECT_EQ(white, image.GetPixel(50, 40));
    EXPECT_EQ(white, image.GetPixel(50, 60));
    EXPECT_EQ(white, image.GetPixel(10, 50)) << "only along the side";
}
