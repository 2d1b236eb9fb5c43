/*
 * Draws on small in-memory images through a device context and checks single pixels, or the box
 * around the ink, against the drawing rules of GDI. Some tests draw the same shape in two ways and
 * compare the inked pixels, which ties the direct writing of solid copy pens to the pixel-by-pixel
 * mixes. These share a helper that sets up clip, mix and pen and then calls the drawing function
 * it was given. Selected objects, colours and modes stay in the context from one step to the next,
 * so the order of steps within a test matters.
 */
#include "win/painting/CDC.h"
#include "win/kernel/SysColor.h"
#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CFont.h"
#include "win/painting/CPen.h"
#include "win/painting/CRgn.h"
#include "win/painting/Image.h"

#include "support/ImageProbes.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

using zmotest::InkBox;

TEST(CDC, RectangleOutlinesTheCornersButNotTheRightAndBottomEdges)
{
    win::Image image(12, 10);
    win::CDC dc(image);
    dc.SelectStockObject(NULL_BRUSH);
    // The last inked column is 7 and the last row 5, because the right and bottom coordinates are
    // exclusive. The ink box is exclusive as well and so gives back 8 and 6.
    dc.Rectangle(2, 2, 8, 6);
    EXPECT_EQ(InkBox(image).left, 2);
    EXPECT_EQ(InkBox(image).top, 2);
    EXPECT_EQ(InkBox(image).right, 8);
    EXPECT_EQ(InkBox(image).bottom, 6);
    for (auto [x, y] : { std::pair { 2, 2 }, { 7, 2 }, { 7, 5 }, { 2, 5 }, { 4, 2 }, { 2, 4 } })
        EXPECT_EQ(image.GetPixel(x, y), kBlack) << x << "," << y;
    EXPECT_EQ(image.GetPixel(4, 4), kWhite);
}

TEST(CDC, RectangleFillsInsideThePenAndWithoutPenLeavesLastRowAndColumn)
{
    win::Image image(12, 10);
    win::CDC dc(image);
    win::CBrush red(kRed);
    dc.SelectObject(&red);
    // The outline takes pixels 0 and 5 in both directions, which leaves 1 to 4 for the brush.
    dc.Rectangle(0, 0, 6, 6);
    EXPECT_EQ(image.GetPixel(0, 0), kBlack);
    EXPECT_EQ(image.GetPixel(1, 1), kRed);
    EXPECT_EQ(image.GetPixel(4, 4), kRed);
    EXPECT_EQ(image.GetPixel(5, 5), kBlack);

    image.Fill(kWhite);
    dc.SelectStockObject(NULL_PEN);
    // The red brush is still selected. Without a pen the fill covers 0 to 4, one row and column
    // less than the outlined rectangle, so index 5 stays white.
    dc.Rectangle(0, 0, 6, 6);
    EXPECT_EQ(image.GetPixel(4, 4), kRed);
    EXPECT_EQ(image.GetPixel(5, 4), kWhite);
    EXPECT_EQ(image.GetPixel(4, 5), kWhite);
}

TEST(CDC, LinesLeaveOutTheirEndPoint)
{
    win::Image image(10, 10);
    win::CDC dc(image);
    win::CPen red(PS_SOLID, 1, kRed);
    dc.SelectObject(&red);
    dc.MoveTo(1, 1);
    dc.LineTo(6, 1);
    // The first line stops at x = 5. The corner at 6, 1 is inked by this second line, which starts
    // there. The current position then rests on 6, 5 although that pixel is not drawn.
    dc.LineTo(6, 5);
    for (int x = 1; x <= 5; ++x)
        EXPECT_EQ(image.GetPixel(x, 1), kRed);
    for (int y = 1; y <= 4; ++y)
        EXPECT_EQ(image.GetPixel(6, y), kRed);
    EXPECT_EQ(image.GetPixel(6, 5), kWhite);
    EXPECT_EQ(image.GetPixel(0, 1), kWhite);
    EXPECT_EQ(dc.GetCurrentPosition().y, 5);
}

TEST(CDC, FillsCoverLeftTopToRightBottomExclusive)
{
    win::Image image(10, 10);
    win::CDC dc(image);
    win::CBrush red(kRed);
    const RECT rect { 2, 3, 5, 7 };
    dc.FillRect(&rect, &red);
    const RECT box = InkBox(image);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 3);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(box.bottom, 7);
    dc.FillSolidRect(0, 0, 1, 1, RGB(1, 2, 3));
    EXPECT_EQ(image.GetPixel(0, 0), RGB(1, 2, 3));
    // Filling with a solid colour also leaves that colour behind as the background colour, as in
    // MFC, which affects later opaque text and dashes.
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
}

TEST(CDC, XorRectangleTwiceRestoresEveryPixel)
{
    win::Image image(40, 30);
    // Gives neighbouring pixels different colours, so that a restore to the wrong place or value
    // shows. The product is masked to a byte because it can reach 39 * 29 = 1131.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            image.SetPixel(x, y, RGB(x * 6, y * 8, (x * y) & 0xFF));
    const win::Image before = image;
    win::CDC dc(image);
    for (int style : { PS_SOLID, PS_DOT })
        for (int mix : { R2_XORPEN, R2_NOTXORPEN, R2_NOT }) {
            win::CPen pen(style, 1, RGB(0x55, 0xAA, 0x0F));
            dc.SelectObject(&pen);
            dc.SelectStockObject(NULL_BRUSH);
            dc.SetROP2(mix);
            dc.Rectangle(3, 4, 30, 25);
            // A corner inked by two sides would cancel itself in these mixes and look untouched.
            // The check is kept to solid pens, since a dotted outline may have a gap at a corner.
            if (style == PS_SOLID) {
                for (auto [x, y] : { std::pair { 3, 4 }, { 29, 4 }, { 29, 24 }, { 3, 24 } })
                    EXPECT_NE(image.GetPixel(x, y), before.GetPixel(x, y)) << mix << " at " << x << "," << y;
            }
            // Each of the three mixes is its own inverse, so the second outline must bring back
            // the original pixels, provided that both passes ink the same pixels equally often.
            dc.Rectangle(3, 4, 30, 25);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x)
                    ASSERT_EQ(image.GetPixel(x, y), before.GetPixel(x, y)) << mix << " at " << x << "," << y;
        }
    EXPECT_EQ(dc.GetROP2(), R2_NOT);
}

TEST(CDC, XorFillAndBlitsRestore)
{
    win::Image image(20, 20, RGB(10, 200, 30));
    win::CDC dc(image);
    win::CBrush brush(RGB(0xF0, 0x0F, 0x33));
    dc.SelectObject(&brush);
    dc.PatBlt(2, 2, 10, 10, PATINVERT);
    // The brush is combined with the pixel channel by channel: 10, 200, 30 becomes 250, 199, 45.
    // The same call again undoes it before the next step.
    EXPECT_EQ(image.GetPixel(5, 5), RGB(10 ^ 0xF0, 200 ^ 0x0F, 30 ^ 0x33));
    dc.PatBlt(2, 2, 10, 10, PATINVERT);
    dc.PatBlt(0, 0, 5, 5, DSTINVERT);
    // Inverting subtracts each channel from 255, so 10, 200, 30 gives 245, 55, 225.
    EXPECT_EQ(image.GetPixel(1, 1), RGB(245, 55, 225));
    dc.PatBlt(0, 0, 5, 5, DSTINVERT);

    win::CDC memory;
    memory.CreateCompatibleDC(&dc);
    win::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 8, 8);
    win::CBitmap* old = memory.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    memory.FillSolidRect(0, 0, 8, 8, RGB(1, 2, 4));
    dc.BitBlt(4, 4, 8, 8, &memory, 0, 0, SRCINVERT);
    // Exclusive or with the source gives 10 ^ 1 = 11, 200 ^ 2 = 202 and 30 ^ 4 = 26.
    EXPECT_EQ(image.GetPixel(4, 4), RGB(11, 202, 26));
    dc.BitBlt(4, 4, 8, 8, &memory, 0, 0, SRCINVERT);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(image.GetPixel(x, y), RGB(10, 200, 30));
    // The bitmap is declared after the context and so is destroyed before it. Putting the old one
    // back first keeps the context from holding a deleted bitmap.
    memory.SelectObject(old);
}

TEST(CDC, BitBltCopiesBetweenContextsWithOrigins)
{
    win::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    win::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 10, 10);
    memory.SelectObject(&bitmap);
    // Logical 100, 100 now maps to the bitmap's corner, so the red square drawn at 102, 103 lands
    // on pixel 2, 3.
    memory.SetWindowOrg(100, 100);
    memory.FillSolidRect(100, 100, 10, 10, kWhite);
    memory.FillSolidRect(102, 103, 2, 2, kRed);
    EXPECT_EQ(bitmap.GetPixel(2, 3), kRed);

    win::Image image(30, 30);
    win::CDC dc(image);
    dc.SetViewportOrg(5, 5);
    // The source position is in the source's logical coordinates, hence 100, 100, and the target
    // is shifted by its own origin. The red square moves from 2, 3 to 7, 8 and ends at 8, 9.
    dc.BitBlt(0, 0, 10, 10, &memory, 100, 100, SRCCOPY);
    EXPECT_EQ(image.GetPixel(7, 8), kRed);
    EXPECT_EQ(image.GetPixel(8, 9), kRed);
    EXPECT_EQ(image.GetPixel(9, 9), kWhite);
    EXPECT_EQ(dc.GetPixel(2, 3), kRed);

    // Doubling the size turns red columns 2 and 3 into 4 to 7, and rows 3 and 4 into 6 to 9. The
    // viewport origin and the target's y of 10 add 5 and 15 to these.
    dc.StretchBlt(0, 10, 20, 20, &memory, 100, 100, 10, 10, SRCCOPY);
    EXPECT_EQ(image.GetPixel(5 + 4, 15 + 6), kRed);
    EXPECT_EQ(image.GetPixel(5 + 7, 15 + 9), kRed);
    EXPECT_EQ(image.GetPixel(5 + 8, 15 + 10), kWhite);
}

// The red pixels that draw inks with a one-pixel red pen in the mix on the paper, through a clip of
// several rectangles and past the surface's edges.
std::vector<POINT> InkedThroughClip(int mix, COLORREF paper, const std::function<void(win::CDC&)>& draw)
{
    win::Image image(40, 30, paper);
    win::CDC dc(image);
    dc.IntersectClipRect(1, 2, 37, 28);
    // Cuts a hole out of the clip, so one line can leave the drawable area and enter it again.
    dc.ExcludeClipRect(14, 9, 22, 16);
    // Callers pair the mix with a paper on which the result is pure red. Copying works on white,
    // while R2_MERGEPEN is a bitwise or and needs black, because white would stay white.
    dc.SetROP2(mix);
    win::CPen pen(PS_SOLID, 1, kRed);
    dc.SelectObject(&pen);
    draw(dc);
    std::vector<POINT> pixels;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y) == kRed)
                pixels.push_back(POINT { x, y });
    return pixels;
}

// Compares in order, which suffices because the helper collects pixels row by row, so equal sets
// give equal lists. Giving both end iterators makes lists of different length unequal.
bool SamePixels(const std::vector<POINT>& a, const std::vector<POINT>& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
}

// Solid copy lines are clipped once and written in runs; every other mix goes pixel by pixel. Both must
// ink the same pixels for lines in every direction.
TEST(CDC, SolidLinesInkThePixelsOfThePixelByPixelMixes)
{
    // Several points lie outside the 40 by 30 image, so lines are also cut at its edges. The loops
    // take each pair in both directions, because the pixels chosen may depend on where a line
    // starts.
    const POINT ends[] = { { -6, -4 }, { 0, 0 }, { 3, 17 }, { 11, 12 }, { 12, 11 }, { 19, 2 }, { 20, 25 }, { 27, 9 },
        { 33, 33 }, { 39, 29 }, { 46, 14 }, { 17, 40 } };
    int drawn = 0;
    for (POINT from : ends) {
        for (POINT to : ends) {
            const auto line = [&](win::CDC& dc) {
                dc.MoveTo(from.x, from.y);
                dc.LineTo(to.x, to.y);
            };
            const std::vector<POINT> copied = InkedThroughClip(R2_COPYPEN, kWhite, line);
            EXPECT_TRUE(SamePixels(copied, InkedThroughClip(R2_MERGEPEN, kBlack, line)))
                << from.x << "," << from.y << " to " << to.x << "," << to.y;
            drawn += copied.empty() ? 0 : 1;
        }
    }
    // Keeps the comparison from passing on empty results. Of the 144 pairs, 12 join a point to
    // itself and ink nothing, and others may miss the clip.
    EXPECT_GT(drawn, 100);
}

// A solid copy polyline gathers its pieces that move at most one column into one run a column; it must
// ink the pixels of the same pieces mixed pixel by pixel.
TEST(CDC, SolidPolylinesInkThePixelsOfThePixelByPixelMixes)
{
    struct Case {
        const char* name;
        // Horizontal moves between successive points, repeated from the start when they run out.
        std::vector<int> columnSteps;
        int points;
    };
    const Case cases[] = {
        { "dense columns", { 0, 0, 0, 1, 0, 0, 1 }, 140 },
        { "neighbouring columns", { 1 }, 60 },
        { "back and forth", { 1, -1, 0, 1, 1, -1, 2 }, 90 },
        { "flat and long pieces", { 0, 3, 1, 6, 0, -4, 9 }, 40 },
    };
    for (const Case& c : cases) {
        std::vector<POINT> points;
        POINT p { -4, 20 };
        // A fixed seed gives the same points on each run, so a failure can be repeated. The
        // generator relies on unsigned arithmetic wrapping around, which is well defined.
        unsigned seed = 7;
        for (int i = 0; i < c.points; ++i) {
            points.push_back(p);
            seed = seed * 1103515245u + 12345u;
            p.x += c.columnSteps[static_cast<std::size_t>(i) % c.columnSteps.size()];
            // Rows from above the surface to below it, with repeats and single steps among the jumps.
            p.y = i % 5 == 0 ? p.y : i % 5 == 1 ? p.y + 1 : static_cast<int>((seed >> 16) % 38) - 4;
        }
        const auto polyline = [&](win::CDC& dc) { dc.Polyline(points.data(), static_cast<int>(points.size())); };
        const std::vector<POINT> copied = InkedThroughClip(R2_COPYPEN, kWhite, polyline);
        EXPECT_TRUE(SamePixels(copied, InkedThroughClip(R2_MERGEPEN, kBlack, polyline))) << c.name;
        EXPECT_GT(copied.size(), 40u) << c.name;
    }
}

// Column runs written straight into the pixels (a solid copy pen) and drawn as lines (any other mix) ink
// the pixels of vertical lines from each run's top to one past its bottom, through the clip and the origin.
TEST(CDC, ColumnRunsInkThePixelsOfTheirVerticalLines)
{
    // Includes runs of a single pixel, runs through the hole in the clip, and runs outside the
    // image. The one at x = -1 becomes visible when the origin moves by 3.
    const std::vector<win::ColumnRun> runs = { { 3, 4, 9 }, { 4, 9, 9 }, { 5, 2, 2 }, { 16, 0, 29 }, { 17, 12, 20 },
        { 0, -5, 40 }, { 39, 25, 33 }, { -1, 3, 8 }, { 40, 3, 8 }, { 30, 14, 14 }, { 30, 15, 26 } };
    const auto asLines = [&](win::CDC& dc) {
        for (const win::ColumnRun& run : runs) {
            dc.MoveTo(run.x, run.top);
            // A run includes its bottom row but LineTo leaves out its end point, so the line goes
            // one further. The run from 2 to 2 thus becomes a line from 2 to 3 and inks one pixel.
            dc.LineTo(run.x, run.bottom + 1);
        }
    };
    const auto asRuns = [&](win::CDC& dc) { dc.PolyColumnRuns(runs.data(), static_cast<int>(runs.size())); };
    for (const POINT origin : { POINT { 0, 0 }, POINT { 3, -2 } }) {
        // The origin is set after the helper has made its clip, so the runs move while the clip
        // stays where it is on the image. The drawing function is captured by value, so the
        // closure does not depend on the temporary that the parameter may refer to.
        const auto moved = [origin](const std::function<void(win::CDC&)>& draw) {
            return [origin, draw](win::CDC& dc) {
                dc.SetViewportOrg(origin.x, origin.y);
                draw(dc);
            };
        };
        const std::vector<POINT> lines = InkedThroughClip(R2_COPYPEN, kWhite, moved(asLines));
        EXPECT_TRUE(SamePixels(lines, InkedThroughClip(R2_COPYPEN, kWhite, moved(asRuns)))) << origin.x;
        EXPECT_TRUE(SamePixels(lines, InkedThroughClip(R2_MERGEPEN, kBlack, moved(asRuns)))) << origin.x;
        EXPECT_GT(lines.size(), 40u);
    }
}

TEST(CDC, ClippingLimitsEveryKindOfDrawing)
{
    win::Image image(20, 20);
    win::CDC dc(image);
    dc.IntersectClipRect(5, 5, 10, 10);
    dc.FillSolidRect(0, 0, 20, 20, kRed);
    win::CPen pen(PS_SOLID, 1, kBlack);
    dc.SelectObject(&pen);
    dc.MoveTo(0, 7);
    // The line crosses the whole image, but the clip lets through only columns 5 to 9 of it.
    dc.LineTo(20, 7);
    EXPECT_EQ(InkBox(image).left, 5);
    EXPECT_EQ(InkBox(image).right, 10);
    EXPECT_EQ(image.GetPixel(5, 7), kBlack);
    EXPECT_EQ(image.GetPixel(4, 7), kWhite);

    // A null region removes the clip. Otherwise the exclusion below would be taken out of the old
    // 5 to 10 square.
    dc.SelectClipRgn(nullptr);
    dc.ExcludeClipRect(0, 0, 20, 10);
    dc.FillSolidRect(0, 0, 20, 20, kBlack);
    EXPECT_EQ(image.GetPixel(0, 9), kWhite);
    EXPECT_EQ(image.GetPixel(0, 10), kBlack);

    const int saved = dc.SaveDC();
    win::CRgn region;
    region.CreateRectRgn(0, 0, 2, 2);
    dc.SelectClipRgn(&region);
    RECT box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box.right, 2);
    // Restoring must bring back the clip that left out the upper ten rows, not the small region
    // selected since, so the box starts at row 10 again.
    dc.RestoreDC(saved);
    dc.GetClipBox(&box);
    EXPECT_EQ(box.top, 10);
}

TEST(CDC, SelectObjectReturnsThePreviousObject)
{
    win::Image image(4, 4);
    win::CDC dc(image);
    win::CPen a(PS_SOLID, 1, kRed);
    win::CPen b(PS_DASH, 1, kBlack);
    win::CPen* stock = dc.SelectObject(&a);
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(dc.SelectObject(&b), &a);
    // Puts the stock pen back, which also frees both local pens from the context before they are
    // destroyed.
    EXPECT_EQ(dc.SelectObject(stock), &b);
    win::CFont font;
    font.CreatePointFont(90, "MS Gothic");
    win::CFont* oldFont = dc.SelectObject(&font);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.SelectObject(oldFont), &font);
}

TEST(CDC, TextAlignmentPlacesTheTextAroundThePoint)
{
    win::Image image(200, 60);
    win::CDC dc(image);
    win::CFont font;
    // The negative height asks for characters of 20 pixels. Half-width letters in this fixed-pitch
    // font are half as wide, so four of them measure 40.
    font.CreateFont(-20, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "MS Gothic");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    dc.TextOut(100, 10, "HHHH");
    const SIZE extent = dc.GetTextExtent("HHHH");
    EXPECT_EQ(extent.cx, 40);
    const RECT box = InkBox(image);
    // The tolerance allows for the blank margins inside the glyph cells, since the box encloses
    // ink and not cells.
    EXPECT_NEAR((box.left + box.right) / 2.0, 100, 2);
    EXPECT_GE(box.top, 10);
    EXPECT_LE(box.bottom, 10 + extent.cy);

    TEXTMETRIC metrics;
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    EXPECT_EQ(metrics.tmHeight, extent.cy);
    EXPECT_EQ(metrics.tmHeight, 20);
    EXPECT_EQ(metrics.tmAscent, 17);
    EXPECT_EQ(metrics.tmAveCharWidth, 10);
}

TEST(CDC, DrawTextCentresAndMeasures)
{
    win::Image image(300, 80);
    win::CDC dc(image);
    win::CFont font;
    font.CreateFont(-24, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, DEFAULT_PITCH, "ＭＳ ゴシック");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    RECT rect { 20, 10, 280, 70 };
    const int height = dc.DrawText("計測 Test", &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    const RECT box = InkBox(image);
    EXPECT_NEAR((box.left + box.right) / 2.0, 150, 2);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 40, 3);
    // With vertical centring the result is the distance from the rectangle's top to the text's
    // bottom. A line of 24 in a height of 60 starts 18 down, which gives 42.
    EXPECT_EQ(height, (60 - 24) / 2 + 24);
    EXPECT_GE(box.top, 10 + (60 - 24) / 2);
    EXPECT_LE(box.bottom, 10 + (60 - 24) / 2 + 24);
    ASSERT_TRUE(image.SavePng(zmotest::TestFolder() + "/text.png"));

    RECT calc { 0, 0, 0, 0 };
    // Only measures: the rectangle receives the size of two lines of 24, as wide as the widest
    // one.
    const int calcHeight = dc.DrawText("ab\r\ncd", &calc, DT_CALCRECT);
    EXPECT_EQ(calcHeight, 48);
    EXPECT_EQ(calc.bottom, 48);
    EXPECT_EQ(calc.right, dc.GetTextExtent("ab").cx);

    RECT narrow { 0, 0, 40, 0 };
    // A width of 40 holds one word a line, so the three words need 3 * 24 = 72.
    EXPECT_EQ(dc.DrawText("aa bb cc", &narrow, DT_CALCRECT | DT_WORDBREAK), 72);
}

TEST(CDC, OpaqueTextFillsItsCellWithTheBackground)
{
    win::Image image(100, 40);
    win::CDC dc(image);
    dc.SetBkColor(kRed);
    // A blank has no ink of its own, so the red found here can come only from the background of
    // its cell. The cell is exclusive at its right edge.
    dc.TextOut(10, 5, " ");
    const SIZE extent = dc.GetTextExtent(" ");
    EXPECT_EQ(image.GetPixel(10, 5), kRed);
    EXPECT_EQ(image.GetPixel(10 + extent.cx - 1, 5 + extent.cy - 1), kRed);
    EXPECT_EQ(image.GetPixel(10 + extent.cx, 5), kWhite);
}

TEST(CDC, HatchBrushesFillTheirGapsOnlyWhenOpaque)
{
    win::Image image(16, 16);
    win::CDC dc(image);
    win::CBrush hatch(HS_HORIZONTAL, kRed);
    dc.SetBkColor(RGB(0, 0, 255));
    const RECT rect { 0, 0, 16, 16 };
    dc.FillRect(&rect, &hatch);
    int red = 0;
    int blue = 0;
    for (int y = 0; y < 16; ++y) {
        red += image.GetPixel(3, y) == kRed ? 1 : 0;
        blue += image.GetPixel(3, y) == RGB(0, 0, 255) ? 1 : 0;
    }
    // The hatch repeats every 8 pixels, so 16 rows hold two red lines and 14 rows of gap. Columns
    // 3 and 11 are one period apart and must agree.
    EXPECT_EQ(red, 2);
    EXPECT_EQ(blue, 14);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(image.GetPixel(3, y), image.GetPixel(11, y));

    image.Fill(kWhite);
    dc.SetBkMode(TRANSPARENT);
    dc.FillRect(&rect, &hatch);
    // The count starts afresh because the image was cleared. In transparent mode the lines stay
    // the same and the gaps keep the white paper.
    red = 0;
    for (int y = 0; y < 16; ++y)
        red += image.GetPixel(3, y) == kRed ? 1 : 0;
    EXPECT_EQ(red, 2);
    EXPECT_EQ(InkBox(image).right, 16);
    EXPECT_EQ(image.GetPixel(3, 0) == kWhite || image.GetPixel(3, 1) == kWhite, true);
}

TEST(CDC, PolygonFillModes)
{
    // Two overlapping squares drawn in the same direction: alternate leaves the overlap empty, winding fills it.
    const POINT points[8]
        = { { 0, 0 }, { 20, 0 }, { 20, 20 }, { 0, 20 }, { 10, 10 }, { 30, 10 }, { 30, 30 }, { 10, 30 } };
    const int counts[2] = { 4, 4 };
    for (int mode : { ALTERNATE, WINDING }) {
        win::Image image(32, 32);
        win::CDC dc(image);
        win::CBrush red(kRed);
        dc.SelectObject(&red);
        dc.SelectStockObject(NULL_PEN);
        dc.SetPolyFillMode(mode);
        dc.PolyPolygon(points, counts, 2);
        EXPECT_EQ(image.GetPixel(5, 5), kRed);
        EXPECT_EQ(image.GetPixel(25, 25), kRed);
        // The point lies in both squares. Alternate counts two crossings and leaves it out, while
        // winding adds two turns in the same direction and fills it.
        EXPECT_EQ(image.GetPixel(15, 15), mode == WINDING ? kRed : kWhite);
        EXPECT_EQ(image.GetPixel(19, 5), kRed);
        EXPECT_EQ(image.GetPixel(20, 5), kWhite);
    }
}

TEST(CDC, EllipsesArcsAndAntialiasedLines)
{
    win::Image image(40, 40);
    win::CDC dc(image);
    win::CBrush red(kRed);
    dc.SelectObject(&red);
    dc.Ellipse(0, 0, 40, 40);
    EXPECT_EQ(image.GetPixel(20, 20), kRed);
    EXPECT_EQ(image.GetPixel(0, 20), kBlack);
    EXPECT_EQ(image.GetPixel(2, 2), kWhite);
    EXPECT_EQ(image.GetPixel(39, 39), kWhite);

    image.Fill(kWhite);
    // The arc runs counterclockwise from the right, at 40, 20, to the top, at 20, 0. That is the
    // upper right quarter, so its ink starts near x = 20 and ends near y = 20.
    dc.Arc(0, 0, 40, 40, 40, 20, 20, 0);
    const RECT arc = InkBox(image);
    EXPECT_NEAR(arc.left, 20, 1);
    EXPECT_NEAR(arc.bottom, 20, 1);
    EXPECT_EQ(arc.top, 0);
    EXPECT_NEAR(arc.right, 40, 1);

    image.Fill(kWhite);
    dc.MoveTo(0, 0);
    dc.LineTo(39, 13);
    bool grey = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            grey = grey || (image.GetPixel(x, y) != kWhite && image.GetPixel(x, y) != kBlack);
    EXPECT_FALSE(grey);
    dc.SetAntialias(TRUE);
    dc.MoveTo(0, 20);
    dc.LineTo(39, 33);
    // The search starts at row 20 to skip the first line, which ends at row 13. The flag is still
    // false from the check above, so grey can come only from the antialiased line.
    for (int y = 20; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            grey = grey || (image.GetPixel(x, y) != kWhite && image.GetPixel(x, y) != kBlack);
    EXPECT_TRUE(grey);
}

TEST(CDC, SystemDashesPaintTheirGapsInTheBackgroundWhenOpaque)
{
    win::Image image(60, 4);
    win::CDC dc(image);
    win::CPen dash(PS_DASH, 1, kBlack);
    dc.SelectObject(&dash);
    dc.SetBkColor(kRed);
    dc.MoveTo(0, 1);
    dc.LineTo(60, 1);
    // One period is 18 pixels of dash and 6 of gap: 0 to 17 are black and 18 to 23 red. The loop
    // covers two periods.
    for (int x = 0; x < 48; ++x)
        EXPECT_EQ(image.GetPixel(x, 1), (x % 24) < 18 ? kBlack : kRed) << x;
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 2);
    dc.LineTo(60, 2);
    // The pattern starts anew with the new line. Pixel 20 falls in a gap and keeps the paper,
    // while 30 is 6 into the second period and is drawn.
    EXPECT_EQ(image.GetPixel(20, 2), kWhite);
    EXPECT_EQ(image.GetPixel(30, 2), kBlack);
}

TEST(CDC, EdgesTakeTheirFlagsAndAdjustTheRectangle)
{
    win::Image image(30, 30, RGB(1, 1, 1));
    win::CDC dc(image);
    RECT rect { 5, 5, 25, 25 };
    // A sunken edge is two pixels thick, so the adjustment moves left and top from 5 to 7. Right
    // and bottom are not among the flags and stay at 25, and the middle fill reaches up to pixel
    // 24 there.
    dc.DrawEdge(&rect, EDGE_SUNKEN, BF_TOP | BF_LEFT | BF_MIDDLE | BF_ADJUST);
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.top, 7);
    EXPECT_EQ(rect.right, 25);
    EXPECT_EQ(rect.bottom, 25);
    EXPECT_EQ(image.GetPixel(5, 5), win::GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(image.GetPixel(6, 6), win::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(image.GetPixel(24, 24), win::GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(image.GetPixel(25, 25), RGB(1, 1, 1));
}

TEST(CDC, AnisotropicMappingScalesAndConvertsBothWays)
{
    win::Image image(60, 60);
    win::CDC dc(image);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
    EXPECT_FALSE(dc.IsPrinting());
    // The mode comes first, because in GDI the extents have no effect in the default mapping mode.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(200, 200);
    dc.SetViewportExt(50, 50);
    dc.SetViewportOrg(10, 10);
    win::CBrush red(kRed);
    const RECT rect { 0, 0, 100, 40 };
    // The extents scale by 50 / 200, a quarter, before the origin is added: 100 becomes 25 + 10 =
    // 35 and 40 becomes 10 + 10 = 20. The way back takes off the origin and multiplies by 4.
    dc.FillRect(&rect, &red);
    const RECT box = InkBox(image);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.top, 10);
    EXPECT_EQ(box.right, 35);
    EXPECT_EQ(box.bottom, 20);
    POINT p { 100, 40 };
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 35);
    EXPECT_EQ(p.y, 20);
    dc.DPtoLP(&p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 40);
}

TEST(CDC, EscapementTurnsTheText)
{
    win::Image image(80, 80);
    win::CDC dc(image);
    win::CFont font;
    // Escapement counts tenths of a degree counterclockwise, so 900 makes the text run straight
    // up.
    font.CreateFont(-16, 0, 900, 900, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 70, "HHHHHH");
    // The text climbs from 20, 70 with the tops of its letters to the left. The box is therefore
    // tall and about one line wide, stays above the starting point and extends to the right of it.
    const RECT box = InkBox(image);
    EXPECT_GT(box.bottom - box.top, 40);
    EXPECT_LT(box.right - box.left, 18);
    EXPECT_LE(box.bottom, 71);
    EXPECT_GE(box.left, 20);
}

} // namespace
