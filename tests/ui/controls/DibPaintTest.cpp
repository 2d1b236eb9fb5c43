/*
 * Checks how device-independent bitmaps reach a device context or a device bitmap: PaintDib draws
 * from a memory block or a DibResource, DibToBitmap makes a CBitmap, and StretchBitmap draws that
 * bitmap scaled. Stripes builds a small packed DIB byte by byte and Block copies it into global
 * memory. The tests draw into an in-memory win::Image through a CDC and read single pixels back.
 * As the rows are stored bottom first, red on top and blue below show that the picture was not
 * turned over.
 */
#include "ui/controls/Dib.h"

#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"
#include "win/painting/CPalette.h"
#include "win/painting/Image.h"

#include "support/DibBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace zmotest;

// Doubles as the colour of an image nothing was drawn on, so a white pixel in these tests means
// untouched.
constexpr COLORREF kDibPaintWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kDibPaintRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kDibPaintBlue = RGB(0, 0, 255);

// The block gets exactly the size of the bytes, so a DIB cut short by one byte stays short in
// global memory too.
win::GlobalMemory Block(const Bytes& bytes)
{
    win::GlobalMemory block = win::GlobalMemory::Allocate(bytes.size());
    std::memcpy(block.Data(), bytes.data(), bytes.size());
    return block;
}

// 4 x 3, 8 bits: the top row red, the middle green, the bottom blue (stored first).
Bytes Stripes()
{
    // Header, table and pixels take 40 + 3 * 4 + 12 = 64 bytes. A row of four 8-bit pixels already
    // ends on a four-byte boundary and needs no padding.
    return Joined({ InfoHeader(4, 3, 8, 0, 0, 3), ColorTable({ kDibPaintRed, kGreen, kDibPaintBlue }),
        Bytes { 2, 2, 2, 2, 1, 1, 1, 1, 0, 0, 0, 0 } });
}

TEST(DibPaint, OneToOneShowsThePictureUpright)
{
    win::GlobalMemory dib = Block(Stripes());
    win::Image image(10, 10);
    win::CDC dc(image);
    const RECT destination { 2, 3, 6, 6 };
    const RECT source { 0, 0, 4, 3 };
    EXPECT_EQ(PaintDib(&dc, &destination, dib, &source), 3);
    for (int x = 2; x < 6; ++x) {
        EXPECT_EQ(image.GetPixel(x, 3), kDibPaintRed) << x;
        EXPECT_EQ(image.GetPixel(x, 4), kGreen) << x;
        EXPECT_EQ(image.GetPixel(x, 5), kDibPaintBlue) << x;
    }
    // The right and bottom edges of a RECT are exclusive, so column 6 and row 6 lie just outside
    // the destination { 2, 3, 6, 6 }.
    EXPECT_EQ(image.GetPixel(2, 6), kDibPaintWhite);
    EXPECT_EQ(image.GetPixel(6, 3), kDibPaintWhite);
    EXPECT_EQ(dc.GetStretchBltMode(), win::COLORONCOLOR);
}

TEST(DibPaint, PartsOfThePictureAreCountedFromItsTopEitherWay)
{
    win::GlobalMemory dib = Block(Stripes());
    // Columns 1 and 2 of row 1, which is the green stripe. The first drawing keeps its 2 x 1 size,
    // the second doubles it to 4 x 2.
    const RECT middle { 1, 1, 3, 2 };
    win::Image same(10, 10);
    win::CDC sameDc(same);
    const RECT small { 0, 0, 2, 1 };
    PaintDib(&sameDc, &small, dib, &middle);
    EXPECT_EQ(same.GetPixel(0, 0), kGreen);
    EXPECT_EQ(same.GetPixel(1, 0), kGreen);
    EXPECT_EQ(same.GetPixel(0, 1), kDibPaintWhite);

    win::Image stretched(10, 10);
    win::CDC stretchedDc(stretched);
    const RECT big { 0, 0, 4, 2 };
    PaintDib(&stretchedDc, &big, dib, &middle);
    EXPECT_EQ(stretched.GetPixel(0, 0), kGreen);
    EXPECT_EQ(stretched.GetPixel(3, 1), kGreen);
    EXPECT_EQ(stretched.GetPixel(0, 2), kDibPaintWhite);
}

TEST(DibPaint, StretchingScalesTheWholePicture)
{
    win::GlobalMemory dib = Block(Stripes());
    win::Image image(8, 6);
    win::CDC dc(image);
    const RECT destination { 0, 0, 8, 6 };
    const RECT source { 0, 0, 4, 3 };
    // The result counts the rows of the source, 3, and not the 6 rows they cover in the image.
    EXPECT_EQ(PaintDib(&dc, &destination, dib, &source), 3);
    // With a factor of 2, image row y comes from picture row y / 2: row 1 from 0 (red), row 2 from
    // 1 (green), row 5 from 2 (blue).
    EXPECT_EQ(image.GetPixel(7, 1), kDibPaintRed);
    EXPECT_EQ(image.GetPixel(0, 2), kGreen);
    EXPECT_EQ(image.GetPixel(4, 5), kDibPaintBlue);
}

TEST(DibPaint, ABuiltInPictureAndAPalettePaintTheSame)
{
    const Bytes bytes = Stripes();
    win::GlobalMemory dib = Block(bytes);
    win::CPalette palette;
    ASSERT_TRUE(CreateDibPalette(DibResource { bytes.data(), bytes.size() }, &palette));
    win::Image image(4, 3);
    win::CDC dc(image);
    // PaintDib has to put this palette back after drawing with the given one, or the DC would go
    // on using a palette that belongs to the caller.
    win::CPalette* before = dc.GetCurrentPalette();
    const RECT whole { 0, 0, 4, 3 };
    EXPECT_EQ(PaintDib(&dc, &whole, DibResource { bytes.data(), bytes.size() }, &whole, &palette), 3);
    EXPECT_EQ(image.GetPixel(0, 0), kDibPaintRed);
    EXPECT_EQ(image.GetPixel(0, 2), kDibPaintBlue);
    EXPECT_EQ(dc.GetCurrentPalette(), before);
}

TEST(DibPaint, DibsThatTheirBlockCannotHoldPaintNothing)
{
    const Bytes whole = Stripes();
    // The header still promises 12 bytes of pixels, but 11 are left.
    const Bytes cut(whole.begin(), whole.end() - 1);
    Bytes manyColours = whole;
    // Bytes 32 to 35 of the header are biClrUsed, low byte first. The 3 becomes 0x0101 = 257
    // colours, more than 8 bits can index and more than the block has room for.
    manyColours[32] = 0x01;
    manyColours[33] = 0x01;
    Bytes flat = whole;
    // Bytes 8 to 11 are biHeight, so this picture has no rows.
    std::memset(&flat[8], 0, 4);
    win::Image image(10, 10);
    win::CDC dc(image);
    const RECT area { 0, 0, 4, 3 };
    for (const Bytes* bytes : std::initializer_list<const Bytes*> { &cut, &manyColours, &flat })
        EXPECT_EQ(PaintDib(&dc, &area, Block(*bytes), &area), 0);
    EXPECT_EQ(PaintDib(&dc, &area, win::GlobalMemory(), &area), 0);
    for (int y = 0; y < 3; ++y)
        EXPECT_EQ(image.GetPixel(1, y), kDibPaintWhite);
}

TEST(DibPaint, ABlackAndWhiteDibBecomesAMonochromeBitmapWithItsLastStoredRowOnTop)
{
    // 3 x 2, 1 bit: stored first (the bottom) 1 0 1, then 0 1 0.
    const Bytes bytes = Joined(
        { InfoHeader(3, 2, 1), ColorTable({ kBlack, kDibPaintWhite }), Bytes { 0xA0, 0, 0, 0, 0x40, 0, 0, 0 } });
    // The leftmost pixel is the highest bit and a row fills four bytes, so 0x40 (0100 0000) gives
    // black, white, black for the top row.
    std::unique_ptr<win::CBitmap> bitmap = DibToBitmap(Block(bytes));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 1);
    EXPECT_EQ(bitmap->GetPixel(0, 0), kBlack);
    EXPECT_EQ(bitmap->GetPixel(1, 0), kDibPaintWhite);
    EXPECT_EQ(bitmap->GetPixel(0, 1), kDibPaintWhite);
    EXPECT_EQ(bitmap->GetPixel(1, 1), kBlack);
    EXPECT_EQ(bitmap->GetPixel(2, 1), kDibPaintWhite);
}

TEST(DibPaint, AOneBitDibInOtherColoursKeepsThem)
{
    const Bytes bytes = Joined(
        { InfoHeader(3, 2, 1), ColorTable({ kDibPaintRed, kDibPaintBlue }), Bytes { 0xA0, 0, 0, 0, 0x40, 0, 0, 0 } });
    std::unique_ptr<win::CBitmap> bitmap = DibToBitmap(Block(bytes));
    ASSERT_TRUE(bitmap);
    // The same bits as in the black-and-white case, but a monochrome bitmap could not keep red and
    // blue, so the result has 32 bits per pixel.
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 32);
    EXPECT_EQ(bitmap->GetPixel(0, 0), kDibPaintRed);
    EXPECT_EQ(bitmap->GetPixel(1, 0), kDibPaintBlue);
    EXPECT_EQ(bitmap->GetPixel(0, 1), kDibPaintBlue);
    EXPECT_EQ(bitmap->GetPixel(1, 1), kDibPaintRed);
}

TEST(DibPaint, ColourDibsBecomeDeviceBitmapsUpright)
{
    std::unique_ptr<win::CPalette> palette = CreatePaletteFromDib(Block(Stripes()));
    // Runs once without a palette and once with the DIB's own. The cast gives both list elements
    // the same type, which the loop needs to deduce its list.
    for (win::CPalette* given : { static_cast<win::CPalette*>(nullptr), palette.get() }) {
        std::unique_ptr<win::CBitmap> bitmap = DibToBitmap(Block(Stripes()), given);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->GetWidth(), 4);
        EXPECT_EQ(bitmap->GetPixel(3, 0), kDibPaintRed);
        EXPECT_EQ(bitmap->GetPixel(3, 2), kDibPaintBlue);
    }
    EXPECT_FALSE(DibToBitmap(win::GlobalMemory()));
}

TEST(DibPaint, StretchBitmapScalesTheWholeBitmapOrAPart)
{
    std::unique_ptr<win::CBitmap> bitmap = DibToBitmap(Block(Stripes()));
    ASSERT_TRUE(bitmap);
    win::Image image(8, 6);
    win::CDC dc(image);
    const RECT destination { 0, 0, 8, 6 };
    // A null source rectangle stands for the whole bitmap.
    EXPECT_TRUE(StretchBitmap(&dc, bitmap.get(), nullptr, &destination, nullptr, win::COLORONCOLOR, SRCCOPY, FALSE));
    EXPECT_EQ(image.GetPixel(7, 0), kDibPaintRed);
    EXPECT_EQ(image.GetPixel(7, 3), kGreen);
    EXPECT_EQ(image.GetPixel(0, 5), kDibPaintBlue);

    std::unique_ptr<win::CPalette> palette = CreatePaletteFromDib(Block(Stripes()));
    // Just the blue bottom row, stretched over all six rows of the image.
    const RECT bottom { 0, 2, 4, 3 };
    // Set away from zero so that the check below can tell that StretchBitmap reset it. Windows
    // asks for the brush origin to be set again after choosing HALFTONE, to keep the pattern
    // aligned.
    dc.SetBrushOrg(5, 5);
    EXPECT_TRUE(StretchBitmap(&dc, bitmap.get(), palette.get(), &destination, &bottom, win::HALFTONE, SRCCOPY, TRUE));
    EXPECT_EQ(image.GetPixel(3, 0), kDibPaintBlue);
    EXPECT_EQ(image.GetPixel(3, 5), kDibPaintBlue);
    EXPECT_EQ(dc.GetBrushOrg().x, 0);
    EXPECT_EQ(dc.GetStretchBltMode(), win::HALFTONE);
    // The palette is declared after the DC and so destroyed before it; left selected, it would
    // leave the DC with a dangling pointer.
    EXPECT_NE(dc.GetCurrentPalette(), palette.get());
    EXPECT_FALSE(StretchBitmap(&dc, nullptr, nullptr, &destination, nullptr, win::HALFTONE, SRCCOPY, FALSE));
}

} // namespace
