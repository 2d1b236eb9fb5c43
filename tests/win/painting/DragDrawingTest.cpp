/*
 * Tests pattern brushes and the drag rectangle pixel by pixel on small images. StripeBit computes
 * which bit of the shared 8 x 8 pattern falls on a pixel, and the brush tests turn that into the
 * colour expected there. The drag test relies on inversion: drawing the same border twice restores
 * the picture, so it compares the surface with a copy taken beforehand.
 */
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/Image.h"

#include "support/ImageProbes.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kDragDrawingWhite = RGB(255, 255, 255);
constexpr COLORREF kDragDrawingBlack = RGB(0, 0, 0);

// Stripes that repeat every 8 pixels from the surface's origin.
constexpr std::array<BYTE, 8> kDiagonal { 0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88 };

// The highest bit of a row is its leftmost pixel. For (3, 0) the row is 0x11 and the mask 0x80 >>
// 3 = 0x10, so the bit is set. Coordinates must not be negative.
bool StripeBit(int x, int y)
{
    return (kDiagonal[std::size_t(y % 8)] & (0x80 >> (x % 8))) != 0;
}

TEST(PatternBrush, ZeroBitsTakeTheTextColourAndOneBitsTheBackground)
{
    win::Image image(20, 20, RGB(0, 255, 0));
    win::CDC dc(image);
    win::CBrush brush;
    ASSERT_TRUE(brush.CreatePatternBrush(kDiagonal));
    EXPECT_EQ(brush.GetBrushStyle(), BS_PATTERN);
    dc.SetTextColor(RGB(10, 20, 30));
    dc.SetBkColor(RGB(200, 100, 50));
    // The corner (3, 5) is no multiple of 8, so a pattern that started at the rectangle instead of
    // the surface's origin would fail.
    const RECT area { 3, 5, 19, 17 };
    dc.FillRect(&area, &brush);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 3 && x < 19 && y >= 5 && y < 17;
            const COLORREF expected
                = !inside ? RGB(0, 255, 0) : (StripeBit(x, y) ? RGB(200, 100, 50) : RGB(10, 20, 30));
            ASSERT_EQ(image.GetPixel(x, y), expected) << x << "," << y;
        }
}

TEST(PatternBrush, TheInvertedPatternFillsWithTheComplementOfEachPixel)
{
    win::Image image(16, 16, RGB(0, 255, 0));
    win::CDC dc(image);
    win::CBrush brush;
    brush.CreatePatternBrush(kDiagonal);
    dc.SelectObject(&brush);
    ASSERT_TRUE(dc.PatBlt(2, 2, 10, 12, NOTPATCOPY));
    // The default colours make 1 bits white and 0 bits black; the inverted copy swaps them.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 12; ++x)
            ASSERT_EQ(image.GetPixel(x, y), StripeBit(x, y) ? kDragDrawingBlack : kDragDrawingWhite) << x << "," << y;
    EXPECT_EQ(image.GetPixel(1, 1), RGB(0, 255, 0));
    EXPECT_EQ(image.GetPixel(12, 14), RGB(0, 255, 0));
}

TEST(DragRect, TheBorderIsInvertedInAHalftoneAndDrawingItAgainErasesIt)
{
    win::Image image(40, 30, kDragDrawingWhite);
    // A blue row crosses the border, so erasing must bring back more than plain white.
    for (int x = 0; x < 40; ++x)
        image.SetPixel(x, 12, RGB(0, 0, 255));
    const win::Image before = image;
    win::CDC dc(image);
    const RECT r { 5, 4, 30, 25 };
    dc.DrawDragRect(&r, SIZE { 2, 2 }, nullptr, SIZE {});

    // Marks in black the pixels that the border altered, so that the box around them can be
    // compared with `r`.
    win::Image changed(40, 30, kDragDrawingWhite);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            if (image.GetPixel(x, y) != before.GetPixel(x, y))
                changed.SetPixel(x, y, kDragDrawingBlack);
    const RECT box = zmotest::InkBox(changed);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 4);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.bottom, 25);
    EXPECT_NE(changed.GetPixel(5, 4), changed.GetPixel(6, 4)) << "a halftone, not a solid line";
    EXPECT_NE(changed.GetPixel(6, 5), changed.GetPixel(6, 4)) << "two pixels thick";
    EXPECT_EQ(changed.GetPixel(7, 7), kDragDrawingWhite) << "and no more";
    EXPECT_EQ(image.GetPixel(15, 15), kDragDrawingWhite) << "inside the border nothing changes";
    EXPECT_EQ(image.GetPixel(8, 8), kDragDrawingWhite);

    // Moving it erases the old border as it draws the new one; a zero size only erases.
    const RECT moved { 10, 8, 35, 28 };
    dc.DrawDragRect(&moved, SIZE { 1, 1 }, &r, SIZE { 2, 2 });
    // The sizes given for an old border must be those it was drawn with, or the second inversion
    // would miss some pixels and leave traces.
    dc.DrawDragRect(nullptr, SIZE {}, &moved, SIZE { 1, 1 });
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.GetPixel(x, y), before.GetPixel(x, y)) << x << "," << y;
}

} // namespace
