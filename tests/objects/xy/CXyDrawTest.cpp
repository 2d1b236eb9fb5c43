#include "objects/xy/CXyDraw.h"

#include "XyRecordStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr SCALE_RANGE kLinear100 { 100.0, 0.0, 0 };

// One series of channel 1 against channel 0, its band the whole plot.
void SetUpOne(CXyDraw& draw, const RECT& plot, const SCALE_RANGE& x, const SCALE_RANGE& y)
{
    draw.Setup({ 1 }, x, { y }, plot, { plot }, { plot }, 0xFFFFFF, 0);
}

} // namespace

TEST(CXyDraw, AllocateLeavesEverySeriesHiddenWithoutPen)
{
    CXyDraw draw;
    draw.SetBoundaryStyle(1, PS_DASH, 3, 0x123456);
    draw.Allocate(3);
    EXPECT_EQ(3, draw.GetSeriesCount());
    EXPECT_FALSE(draw.IsReady());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, draw.GetSeriesPen(i).width);
        EXPECT_EQ(0, draw.GetSeriesVisible(i));
        POINT last {};
        EXPECT_FALSE(draw.GetLastPoint(i, last));
    }
    draw.SetSeriesPen(3, PS_SOLID, 2, 0);
    draw.SetSeriesPen(-1, PS_SOLID, 2, 0);
    EXPECT_EQ(0, draw.GetSeriesPen(2).width) << "indexes outside the series change nothing";
}

TEST(CXyDraw, LogarithmicXAxis)
{
    CXyDraw draw;
    const RECT plot { 20, 0, 320, 100 };
    SetUpOne(draw, plot, SCALE_RANGE { 1000.0, 1.0, SCALE_RANGE::kLogarithmic }, kLinear100);
    EXPECT_DOUBLE_EQ(0.01, draw.GetXUnitsPerPixel());
    EXPECT_EQ(20 + 100, draw.ValueToX(10));
    EXPECT_EQ(20, draw.ValueToX(0)) << "at the configured lower limit";
    EXPECT_EQ(20, draw.ValueToX(-3));

    SetUpOne(draw, plot, SCALE_RANGE { 100.0, -5.0, SCALE_RANGE::kLogarithmic }, kLinear100);
    EXPECT_DOUBLE_EQ(0.0, draw.GetXRange().Lower) << "a lower limit of 0 or less is the value 1";
    EXPECT_EQ(20, draw.ValueToX(1));
    EXPECT_EQ(20 + 150, draw.ValueToX(10));
    EXPECT_EQ(20, draw.ValueToX(0)) << "no positive lower limit either: the left edge";
}

TEST(CXyDraw, LogarithmicYAxisKeepsItsLowerLimitForValuesOfZeroOrLess)
{
    CXyDraw draw;
    const RECT plot { 0, 0, 100, 300 };
    SetUpOne(draw, plot, kLinear100, SCALE_RANGE { 1000.0, 1.0, SCALE_RANGE::kLogarithmic });
    EXPECT_EQ(300 - 100, draw.ValueToY(0, 10));
    EXPECT_EQ(300, draw.ValueToY(0, 0));
    EXPECT_EQ(300, draw.ValueToY(0, -7));
}

// X per pixel with the absolute value, Y without: an upside-down Y range runs downwards.
TEST(CXyDraw, UnitsPerPixelAndDirection)
{
    CXyDraw draw;
    const RECT plot { 0, 0, 200, 100 };
    SetUpOne(draw, plot, SCALE_RANGE { 0.0, 100.0, 0 }, SCALE_RANGE { 0.0, 100.0, 0 });
    EXPECT_DOUBLE_EQ(0.5, draw.GetXUnitsPerPixel());
    EXPECT_DOUBLE_EQ(-1.0, draw.GetYUnitsPerPixel(0));
    EXPECT_EQ(100 - 20, draw.ValueToY(0, 80));
    EXPECT_EQ(100 - 0, draw.ValueToY(0, 100));
}

// Values on and just beside pixel edges, written as decimal steps do, land on the pixel the division gives.
TEST(CXyDraw, ValuesLandOnThePixelTheDivisionGives)
{
    CXyDraw draw;
    const RECT plot { 0, 0, 1000, 300 };
    SetUpOne(draw, plot, SCALE_RANGE { 100.0, 0.0, 0 }, SCALE_RANGE { 3.0, 0.0, 0 });
    const double xPerPixel = draw.GetXUnitsPerPixel();
    const double yPerPixel = draw.GetYUnitsPerPixel(0);
    for (int k = 0; k <= 1000; ++k) {
        for (const double x : { k * 0.1, k / 10.0, k * 0.7 / 7, std::nextafter(k / 10.0, 0.0) }) {
            ASSERT_EQ(static_cast<int>(std::trunc(x / xPerPixel)), draw.ValueToX(x)) << x;
        }
    }
    for (int k = 0; k <= 300; ++k) {
        for (const double y : { k * 0.01, k / 100.0, k * 0.03 / 3, std::nextafter(k / 100.0, 4.0) }) {
            ASSERT_EQ(static_cast<int>(300 - std::trunc(y / yPerPixel)), draw.ValueToY(0, y)) << y;
        }
    }
}

// No value lies just off the plot; store substitutes and far values are held four plot sizes out, so no
// coordinate overflows.
TEST(CXyDraw, NoValueAndFarValuesStayNearThePlot)
{
    CXyDraw draw;
    const RECT plot { 10, 20, 110, 70 };
    const RECT band { 10, 40, 110, 60 };
    draw.Setup({ 1 }, kLinear100, { kLinear100 }, plot, { band }, { band }, 0xFFFFFF, 0);
    struct Case {
        double value;
        int x;
        int y;
    };
    const Case cases[] = {
        { HUGE_VAL, 110 + 100, 40 - 20 },
        { std::nan(""), 110 + 100, 40 - 20 },
        { 1e30, 110 + 400, 20 - 200 },
        { 99999, 110 + 400, 20 - 200 },
        { -99999, 10 - 400, 70 + 200 },
        { -HUGE_VAL, 10 - 400, 70 + 200 },
        { 50, 10 + 50, 60 - 10 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.x, draw.ValueToX(c.value)) << c.value;
        EXPECT_EQ(c.y, draw.ValueToY(0, c.value)) << c.value;
    }
}

TEST(CXyDraw, PlotsWithoutExtentHaveNoScale)
{
    CXyDraw draw;
    SetUpOne(draw, RECT { 50, 0, 50, 100 }, kLinear100, kLinear100);
    EXPECT_DOUBLE_EQ(0.0, draw.GetXUnitsPerPixel());
    EXPECT_EQ(50, draw.ValueToX(70));
    draw.BuildXGrid(10);
    EXPECT_TRUE(draw.GetXGridColumns().empty());

    SetUpOne(draw, RECT { 0, 40, 100, 40 }, kLinear100, kLinear100);
    EXPECT_DOUBLE_EQ(0.0, draw.GetYUnitsPerPixel(0));
    EXPECT_EQ(40, draw.ValueToY(0, 70));
    draw.BuildYGrid(0, 20, 100);
    EXPECT_TRUE(draw.GetYGridRows(0).empty());

    SetUpOne(draw, RECT { 0, 0, 100, 100 }, SCALE_RANGE { 5.0, 5.0, 0 }, kLinear100);
    EXPECT_DOUBLE_EQ(0.0, draw.GetXUnitsPerPixel()) << "a range without span";
}

TEST(CXyDraw, LinearXGrid)
{
    CXyDraw draw;
    SetUpOne(draw, RECT { 5, 0, 205, 100 }, kLinear100, kLinear100);
    draw.BuildXGrid(0);
    EXPECT_TRUE(draw.GetXGridColumns().empty()) << "no step yet";
    draw.BuildXGrid(10);
    const std::vector<int> nine { 25, 45, 65, 85, 105, 125, 145, 165, 185 };
    EXPECT_EQ(nine, draw.GetXGridColumns());
    draw.BuildXGrid(-1);
    EXPECT_EQ(nine, draw.GetXGridColumns()) << "a step of 0 or less keeps the last";
    draw.BuildXGrid(0.001);
    EXPECT_TRUE(draw.GetXGridColumns().empty()) << "columns closer than a pixel are not built";
}

// Nine minor columns a decade, measured from the left edge, then the decade's major column.
TEST(CXyDraw, LogarithmicXGrid)
{
    CXyDraw draw;
    SetUpOne(draw, RECT { 0, 0, 300, 100 }, SCALE_RANGE { 1000.0, 1.0, SCALE_RANGE::kLogarithmic }, kLinear100);
    draw.BuildXGrid(1);
    const std::vector<int>& columns = draw.GetXGridColumns();
    ASSERT_EQ(3u * 9 + 2, columns.size());
    const std::vector<int> firstDecade(columns.begin(), columns.begin() + 9);
    EXPECT_EQ((std::vector<int> { 30, 47, 60, 69, 77, 84, 90, 95, 100 }), firstDecade);
    EXPECT_EQ(130, columns[9]);
    EXPECT_EQ(100, columns[18]) << "the major column of decade 1";
    EXPECT_EQ(200, columns[28]);

    SetUpOne(draw, RECT { 0, 0, 300, 100 }, SCALE_RANGE { 500.0, 1.0, SCALE_RANGE::kLogarithmic }, kLinear100);
    draw.BuildXGrid(1);
    EXPECT_EQ(4u * 9 + 3, draw.GetXGridColumns().size()) << "an upper limit inside a decade adds that decade";
}

// Rows k = 0 ... count inclusive from the band bottom.
TEST(CXyDraw, LinearAndLogarithmicYGrids)
{
    CXyDraw draw;
    SetUpOne(draw, RECT { 0, 10, 100, 110 }, kLinear100, kLinear100);
    draw.BuildYGrid(0, 20, 100);
    EXPECT_EQ((std::vector<int> { 110, 90, 70, 50, 30, 10 }), draw.GetYGridRows(0));
    draw.BuildYGrid(0, 0, 100);
    EXPECT_TRUE(draw.GetYGridRows(0).empty());
    draw.BuildYGrid(0, 1e-6, 100);
    EXPECT_TRUE(draw.GetYGridRows(0).empty()) << "rows closer than a pixel are not built";

    SetUpOne(draw, RECT { 0, 0, 100, 300 }, kLinear100, SCALE_RANGE { 1000.0, 1.0, SCALE_RANGE::kLogarithmic });
    draw.BuildYGrid(0, 1, 3);
    const std::vector<int>& rows = draw.GetYGridRows(0);
    ASSERT_EQ(4u * 10, rows.size());
    EXPECT_EQ(300 - 30, rows[0]) << "the minor rows of a decade come first";
    EXPECT_EQ(300, rows[9]);
    EXPECT_EQ(300 - 100, rows[19]);
}

TEST(CXyDraw, CopyTakesEverythingButReadinessAndClip)
{
    CXyDraw draw;
    SetUpOne(draw, RECT { 0, 0, 100, 100 }, kLinear100, kLinear100);
    draw.SetSeriesPen(0, PS_DASH, 3, 0x0000FF);
    draw.SetSeriesVisible(0, 1);
    draw.BuildXGrid(25);
    win::CRgn region;
    region.CreateRectRgn(0, 0, 10, 10);
    draw.SetClipRegion(nullptr, &region);

    CXyDraw copy;
    copy.CopyFrom(draw);
    EXPECT_FALSE(copy.IsReady());
    EXPECT_EQ(3, copy.GetSeriesPen(0).width);
    EXPECT_EQ(1, copy.GetSeriesVisible(0));
    EXPECT_EQ(draw.GetXGridColumns(), copy.GetXGridColumns());
    EXPECT_EQ(draw.ValueToX(42), copy.ValueToX(42));
}
