/*
 * Builds device-independent bitmaps byte by byte, passes them to the drawing calls and checks
 * single pixels of the result. Pictures() supplies one small picture at several bit counts, while
 * run-length streams, oversized headers and wrong headers are made inside their own tests. Later
 * tests cover monochrome blits, reading rows back, palettes, brush origins, attached contexts and
 * the count of live drawing objects. DIB rows are stored bottom row first here, whereas GetPixel
 * counts from the top, so expected values are often in the reverse order of the bytes.
 */
#include "win/painting/CBitmap.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CPalette.h"
#include "win/painting/CPen.h"
#include "win/painting/Image.h"
#include "win/testing/Painting.h"

#include "support/DibBytes.h"
#include "support/MemoryBound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using zmotest::Bytes;
using zmotest::ColorTable;
using zmotest::InfoHeader;
using zmotest::Joined;

constexpr COLORREF kDibDrawingWhite = RGB(255, 255, 255);
constexpr COLORREF kDibDrawingBlack = RGB(0, 0, 0);
constexpr COLORREF kDibDrawingRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);

// Views the bytes in place without copying, so the result is valid only while `dib` lives and is
// not resized.
const BITMAPINFO* Info(const Bytes& dib)
{
    return reinterpret_cast<const BITMAPINFO*>(dib.data());
}

// A 3 x 2 picture, top row red green blue, bottom row yellow white black, at each bit count.
struct PictureCase {
    int bitCount;
    Bytes dib;
    // Where the rows start, after the header and the colour table. It varies with the table: 40 +
    // 6 * 4 = 64 for six colours, but 40 for the 24-bit picture, which has none.
    std::size_t pixelOffset;
};

std::vector<PictureCase> Pictures()
{
    const std::vector<COLORREF> table { kDibDrawingRed, kGreen, kBlue, kYellow, kDibDrawingWhite, kDibDrawingBlack };
    std::vector<PictureCase> cases;
    auto add = [&](int bitCount, std::vector<COLORREF> colors, Bytes rows) {
        Bytes head = Joined({ InfoHeader(3, 2, bitCount, 0, 0, std::uint32_t(colors.size())), ColorTable(colors) });
        cases.push_back({ bitCount, Joined({ head, rows }), head.size() });
    };
    // Bottom row first: indexes 3 4 5, then 0 1 2.
    add(1, { kDibDrawingBlack, kDibDrawingWhite }, { 0x40, 0, 0, 0, 0x00, 0, 0, 0 });
    // Two pixels share a byte, high nibble first: 0x34 0x50 gives indexes 3, 4 and 5, and the row
    // is padded to 4 bytes.
    add(4, table, { 0x34, 0x50, 0, 0, 0x01, 0x20, 0, 0 });
    add(8, table, { 3, 4, 5, 0, 0, 1, 2, 0 });
    // Pixels are stored blue, green, red, so yellow is 0, 255, 255. Three pixels take 9 bytes and
    // 3 more pad the row to 12.
    add(24, {}, { 0, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0 });
    return cases;
}

TEST(DibDrawing, DibPixelsReachTheDeviceUprightAtEveryBitCount)
{
    for (const PictureCase& c : Pictures()) {
        win::Image image(10, 10, RGB(9, 9, 9));
        win::CDC dc(image);
        const int rows
            = dc.SetDIBitsToDevice(4, 5, 3, 2, 0, 0, 0, 2, c.dib.data() + c.pixelOffset, Info(c.dib), DIB_RGB_COLORS);
        EXPECT_EQ(rows, 2) << c.bitCount;
        // One bit can hold only two colours, so this case has its own expected pixels and skips
        // the six-colour table below.
        if (c.bitCount == 1) {
            EXPECT_EQ(image.GetPixel(4, 6), kDibDrawingBlack);
            EXPECT_EQ(image.GetPixel(5, 6), kDibDrawingWhite);
            EXPECT_EQ(image.GetPixel(4, 5), kDibDrawingBlack);
            continue;
        }
        const COLORREF expected[2][3]
            = { { kDibDrawingRed, kGreen, kBlue }, { kYellow, kDibDrawingWhite, kDibDrawingBlack } };
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.GetPixel(4 + x, 5 + y), expected[y][x]) << c.bitCount << " " << x << "," << y;
        // The columns just left and right of the picture must keep the fill colour, which shows
        // that row padding is not drawn as pixels.
        EXPECT_EQ(image.GetPixel(3, 5), RGB(9, 9, 9));
        EXPECT_EQ(image.GetPixel(7, 5), RGB(9, 9, 9));
    }
}

TEST(DibDrawing, OneToOneSourceCountsFromTheBottomRow)
{
    // Index 2 is the 8-bit picture, so the order in which Pictures() adds its cases matters here.
    const PictureCase c = Pictures()[2];
    win::Image image(10, 10);
    win::CDC dc(image);
    // The 2 x 1 rectangle whose lower-left corner is (1, 1) from the bottom: green and blue of the top row.
    dc.SetDIBitsToDevice(0, 0, 2, 1, 1, 1, 0, 2, c.dib.data() + c.pixelOffset, Info(c.dib), DIB_RGB_COLORS);
    EXPECT_EQ(image.GetPixel(0, 0), kGreen);
    EXPECT_EQ(image.GetPixel(1, 0), kBlue);
    EXPECT_EQ(image.GetPixel(2, 0), kDibDrawingWhite);
    EXPECT_EQ(image.GetPixel(0, 1), kDibDrawingWhite);
}

TEST(DibDrawing, RunLengthEncodedRowsBecomeTheirPixels)
{
    const std::vector<COLORREF> table { kDibDrawingBlack, kDibDrawingRed, kGreen, kBlue };
    // 6 x 3, 8 bits: bottom row a run of 4 reds then an absolute run green blue green (its last pixel past the
    // edge); end of line; a move of (5, 0); one blue; end of line; a run of 6 greens; end of picture.
    const Bytes rle8 { 4, 1, 0, 3, 2, 3, 2, 0, 0, 0, 0, 2, 5, 0, 1, 3, 0, 0, 6, 2, 0, 1 };
    // The length of the stream goes into the header, because the size of compressed rows cannot be
    // worked out from width and bit count.
    Bytes dib8 = Joined({ InfoHeader(6, 3, 8, BI_RLE8, std::uint32_t(rle8.size()), 4), ColorTable(table) });
    const std::size_t offset8 = dib8.size();
    // The offset was taken before this insert, so it marks the first byte of the stream. Info() is
    // called only later, since growing the vector may move its data.
    dib8.insert(dib8.end(), rle8.begin(), rle8.end());
    // The same picture as RLE4: runs alternate the two nibbles of their byte.
    const Bytes rle4 { 4, 0x11, 0, 3, 0x23, 0x20, 0, 0, 0, 2, 5, 0, 1, 0x33, 0, 0, 6, 0x22, 0, 1 };
    Bytes dib4 = Joined({ InfoHeader(6, 3, 4, BI_RLE4, std::uint32_t(rle4.size()), 4), ColorTable(table) });
    // In this stream the absolute run of three pixels fits in two bytes, 0x23 and 0x20, and needs
    // no filler, whereas the 8-bit one has a zero byte after its three to keep an even length.
    const std::size_t offset4 = dib4.size();
    dib4.insert(dib4.end(), rle4.begin(), rle4.end());

    for (auto [dib, offset] : { std::pair { &dib8, offset8 }, std::pair { &dib4, offset4 } }) {
        win::CBitmap bitmap;
        ASSERT_TRUE(bitmap.CreateDIBitmap(
            nullptr, &Info(*dib)->bmiHeader, CBM_INIT, dib->data() + offset, Info(*dib), DIB_RGB_COLORS));
        const COLORREF bottom[6] = { kDibDrawingRed, kDibDrawingRed, kDibDrawingRed, kDibDrawingRed, kGreen, kBlue };
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, 2), bottom[x]) << x;
        // The move leaves the middle row to the first colour but for the blue at its end.
        EXPECT_EQ(bitmap.GetPixel(5, 1), kBlue);
        // Nothing in the stream writes this pixel: the move skips columns 0 to 4 of the row, and
        // they take colour 0 of the table, black.
        EXPECT_EQ(bitmap.GetPixel(0, 1), kDibDrawingBlack);
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(bitmap.GetPixel(x, 0), kGreen) << x;
    }
}

TEST(DibDrawing, RunsPastTheStreamOrThePictureStayInside)
{
    const std::vector<COLORREF> table { kDibDrawingBlack, kDibDrawingRed };
    // A run far past the picture's right edge, then an absolute run longer than the stream.
    const Bytes rle { 200, 1, 0, 0, 0, 40, 1 };
    Bytes dib = Joined({ InfoHeader(4, 2, 8, BI_RLE8, std::uint32_t(rle.size()), 2), ColorTable(table) });
    const std::size_t offset = dib.size();
    dib.insert(dib.end(), rle.begin(), rle.end());
    win::CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateDIBitmap(
        nullptr, &Info(dib)->bmiHeader, CBM_INIT, dib.data() + offset, Info(dib), DIB_RGB_COLORS));
    // The run of 200 stops at the fourth column of the bottom row and does not wrap into the row
    // above.
    EXPECT_EQ(bitmap.GetPixel(3, 1), kDibDrawingRed);
    // The absolute run promises 40 indexes but only one byte, index 1, is left. Red here would
    // mean that the byte was drawn; black shows that the cut-off run is dropped whole.
    EXPECT_EQ(bitmap.GetPixel(0, 0), kDibDrawingBlack);
}

// Four run-length bytes can claim any size; past the picture cap no image is made for them.
TEST(DibDrawing, RunLengthRowsClaimingHugePicturesDrawNothing)
{
    const Bytes rle { 2, 1, 0, 1 };
    Bytes dib = Joined({ InfoHeader(60000, 60000, 8, BI_RLE8, std::uint32_t(rle.size()), 2),
        ColorTable({ kDibDrawingBlack, kDibDrawingRed }) });
    const std::size_t offset = dib.size();
    dib.insert(dib.end(), rle.begin(), rle.end());
    // 60000 x 60000 is 3,600 million pixels, so the call is made under a memory bound. The lambda
    // reduces the outcome to an int: 1 if a bitmap was made, 0 if it was refused.
    const int result = zmotest::RunWithBoundedMemory([&] {
        win::CBitmap bitmap;
        return bitmap.CreateDIBitmap(
                   nullptr, &Info(dib)->bmiHeader, CBM_INIT, dib.data() + offset, Info(dib), DIB_RGB_COLORS)
            ? 1
            : 0;
    });
    EXPECT_EQ(result, 0);
}

// Without CBM_INIT the header alone names the size: past the picture cap no bitmap is made.
TEST(DibDrawing, UninitialisedBitmapsOfClaimedSizesStayWithinThePictureCap)
{
    struct Case {
        int width;
        int height;
        bool made;
    };
    // A negative height marks a top-down picture, and its absolute value must count towards the
    // size. 32769 x 1024 is about 33.6 million pixels, roughly a hundredth of the first case, and
    // is still refused.
    const Case cases[] = {
        { 60000, 60000, false },
        { 60000, -60000, false },
        { 32769, 1024, false },
        { 640, 480, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const Bytes dib = InfoHeader(c.width, c.height, 24, 0, 0, 0);
        const int result = zmotest::RunWithBoundedMemory([&] {
            win::CBitmap bitmap;
            if (!bitmap.CreateDIBitmap(nullptr, &Info(dib)->bmiHeader, 0, nullptr, nullptr, DIB_RGB_COLORS))
                return 0;
            // Three outcomes are kept apart: 0 for no bitmap, 1 for one whose top right pixel is
            // black, 2 for any other colour there. Since 2 is never expected, a bitmap that is
            // made but not cleared fails too.
            return bitmap.GetPixel(c.width - 1, 0) == kDibDrawingBlack ? 1 : 2;
        });
        EXPECT_EQ(result, c.made ? 1 : 0);
    }
}

TEST(DibDrawing, StretchingCopiesWholePixelsOrScalesSmoothlyWithHalftone)
{
    const Bytes dib = Joined({ InfoHeader(2, 1, 24), Bytes { 0, 0, 0, 255, 255, 255, 0, 0 } });
    // A 24-bit picture has no colour table, so its pixels follow the 40-byte header directly: 6
    // bytes of colour and 2 of padding.
    const std::uint8_t* bits = dib.data() + 40;
    win::Image hard(20, 2);
    win::CDC hardDc(hard);
    hardDc.SetStretchBltMode(win::COLORONCOLOR);
    // The result counts source rows, here 1, not the 2 rows painted.
    EXPECT_EQ(hardDc.StretchDIBits(0, 0, 20, 2, 0, 0, 2, 1, bits, Info(dib), DIB_RGB_COLORS, SRCCOPY), 1);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(hard.GetPixel(x, 1), x < 10 ? kDibDrawingBlack : kDibDrawingWhite) << x;

    win::Image smooth(20, 2);
    win::CDC smoothDc(smooth);
    smoothDc.SetStretchBltMode(win::HALFTONE);
    smoothDc.StretchDIBits(0, 0, 20, 2, 0, 0, 2, 1, bits, Info(dib), DIB_RGB_COLORS, SRCCOPY);
    // The two source pixels meet between columns 9 and 10, so a smooth scale must give a grey
    // here, while the outermost columns keep pure black and white.
    const COLORREF middle = smooth.GetPixel(9, 0);
    EXPECT_GT(GetRValue(middle), 0);
    EXPECT_LT(GetRValue(middle), 255);
    EXPECT_EQ(smooth.GetPixel(0, 0), kDibDrawingBlack);
    EXPECT_EQ(smooth.GetPixel(19, 0), kDibDrawingWhite);
}

TEST(DibDrawing, UnknownHeadersAndColourUsesDrawNothing)
{
    const PictureCase c = Pictures()[2];
    win::Image image(4, 4);
    win::CDC dc(image);
    Bytes wrong = c.dib;
    // The first byte is the low byte of the header's own size field. Turning 40 into 20 makes it a
    // size that matches no known header, and the rest of the picture stays valid.
    wrong[0] = 20;
    EXPECT_EQ(dc.SetDIBitsToDevice(0, 0, 3, 2, 0, 0, 0, 2, wrong.data() + c.pixelOffset, Info(wrong), 0), 0);
    EXPECT_EQ(
        dc.SetDIBitsToDevice(0, 0, 3, 2, 0, 0, 0, 2, c.dib.data() + c.pixelOffset, Info(c.dib), DIB_PAL_COLORS), 0);
    // Both refused calls aimed at this pixel, so white shows that neither drew before returning 0.
    EXPECT_EQ(image.GetPixel(0, 0), kDibDrawingWhite);
}

TEST(DibDrawing, MonochromeBitmapsReadWordPaddedRowsFromTheTop)
{
    // 17 pixels wide: 4 bytes a row. Top row: the first and the seventeenth pixel white; second row: all black.
    const std::uint8_t rows[8] = { 0x80, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00 };
    win::CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(17, 2, 1, 1, rows));
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 1);
    // 17 bits need 3 bytes, which are rounded up to a whole 16-bit word, giving 4.
    EXPECT_EQ(bitmap.GetStride(), 4);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kDibDrawingWhite);
    EXPECT_EQ(bitmap.GetPixel(1, 0), kDibDrawingBlack);
    // Pixel 16 is the highest bit of the third byte, 0x80, as bits run from high to low within a
    // byte.
    EXPECT_EQ(bitmap.GetPixel(16, 0), kDibDrawingWhite);
    EXPECT_EQ(bitmap.GetPixel(0, 1), kDibDrawingBlack);
    // One plane of 8 bits is refused. The earlier bitmap must survive the failed call, because the
    // blit below still reads its pixels.
    EXPECT_FALSE(bitmap.CreateBitmap(4, 4, 1, 8, nullptr));

    win::Image image(20, 4, kDibDrawingRed);
    win::CDC dc(image);
    win::CDC memory;
    memory.CreateCompatibleDC(&dc);
    ASSERT_NE(memory.SelectObject(&bitmap), nullptr);
    // The target keeps its default colours, black text on a white background, so 0 bits arrive
    // black and 1 bits white.
    dc.BitBlt(1, 1, 17, 2, &memory, 0, 0, SRCCOPY);
    EXPECT_EQ(image.GetPixel(1, 1), kDibDrawingWhite);
    EXPECT_EQ(image.GetPixel(2, 1), kDibDrawingBlack);
    EXPECT_EQ(image.GetPixel(0, 1), kDibDrawingRed);
}

TEST(DibDrawing, MonochromeBitmapsBlitIntoColourInTheTargetsTextAndBackgroundColours)
{
    constexpr COLORREF kGrey = RGB(128, 128, 128);
    // One row: a 0 bit, then a 1 bit.
    const std::uint8_t rows[2] = { 0x40, 0x00 };
    win::CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(2, 1, 1, 1, rows));
    win::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    ASSERT_NE(memory.SelectObject(&bitmap), nullptr);
    // The source context gets grey for both colours, so any use of its colours in place of the
    // target's would show up as grey pixels.
    memory.SetTextColor(kGrey);
    memory.SetBkColor(kGrey);

    // The expected colours follow from red for 0 bits and blue for 1 bits. NOTSRCCOPY complements
    // them to cyan and yellow. SRCAND combines them with the yellow surface: red and yellow give
    // red, blue and yellow share no channel and give black.
    const struct {
        bool stretch;
        DWORD rop;
        COLORREF zero;
        COLORREF one;
    } cases[] = {
        { false, SRCCOPY, kDibDrawingRed, kBlue },
        { true, SRCCOPY, kDibDrawingRed, kBlue },
        { false, NOTSRCCOPY, RGB(0, 255, 255), kYellow },
        { false, SRCAND, kDibDrawingRed, kDibDrawingBlack },
    };
    for (const auto& c : cases) {
        win::Image image(6, 2, kYellow);
        win::CDC dc(image);
        dc.SetTextColor(kDibDrawingRed);
        dc.SetBkColor(kBlue);
        if (c.stretch)
            dc.StretchBlt(0, 0, 4, 2, &memory, 0, 0, 2, 1, c.rop);
        else
            dc.BitBlt(0, 0, 2, 1, &memory, 0, 0, c.rop);
        // Stretching 2 pixels to 4 makes a bit two columns wide, so the second bit is probed at
        // column 2 and the untouched surface at column 4.
        const int wide = c.stretch ? 2 : 1;
        EXPECT_EQ(image.GetPixel(0, 0), c.zero) << c.stretch << " " << c.rop;
        EXPECT_EQ(image.GetPixel(wide, 0), c.one) << c.stretch << " " << c.rop;
        EXPECT_EQ(image.GetPixel(2 * wide, 0), kYellow) << c.stretch << " " << c.rop;
    }

    // Between monochrome bitmaps the bits stay as they are.
    win::CBitmap target;
    ASSERT_TRUE(target.CreateBitmap(2, 1, 1, 1, nullptr));
    win::CDC other;
    other.CreateCompatibleDC(nullptr);
    ASSERT_NE(other.SelectObject(&target), nullptr);
    // These colours would turn the bits red and blue on a colour target; here they must have no
    // effect.
    other.SetTextColor(kDibDrawingRed);
    other.SetBkColor(kBlue);
    other.BitBlt(0, 0, 2, 1, &memory, 0, 0, SRCCOPY);
    EXPECT_EQ(target.GetPixel(0, 0), kDibDrawingBlack);
    EXPECT_EQ(target.GetPixel(1, 0), kDibDrawingWhite);
}

TEST(DibDrawing, BitmapsReadBackAsDibRowsOfTheAskedBitCount)
{
    win::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(nullptr, 3, 2);
    win::Image& pixels = *bitmap.GetImage();
    const COLORREF top[3] = { kDibDrawingRed, kGreen, kBlue };
    for (int x = 0; x < 3; ++x) {
        pixels.SetPixel(x, 0, top[x]);
        pixels.SetPixel(x, 1, kDibDrawingWhite);
    }
    // The order of these entries sets the indexes expected further down: black 0, white 1, red 2,
    // green 3, blue 4.
    LOGPALETTE description;
    for (COLORREF c : { kDibDrawingBlack, kDibDrawingWhite, kDibDrawingRed, kGreen, kBlue })
        description.palPalEntry.push_back(PALETTEENTRY { GetRValue(c), GetGValue(c), GetBValue(c), 0 });
    win::CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&description));
    win::CDC screen;
    screen.SelectPalette(&palette, FALSE);

    // The table is filled with 0xEE so that an entry GetDIBits failed to write would be noticed.
    // Width and height start at zero for the call to fill in.
    Bytes info = Joined({ InfoHeader(0, 0, 8, 0, 0, 5), Bytes(5 * 4, 0xEE) });
    auto* header = reinterpret_cast<BITMAPINFO*>(info.data());
    // With no buffer for the bits, the call only completes the header and the colour table. The
    // second call then reuses that header to fetch the rows.
    ASSERT_EQ(screen.GetDIBits(&bitmap, 0, 2, nullptr, header, DIB_RGB_COLORS), 2);
    EXPECT_EQ(header->bmiHeader.biWidth, 3);
    EXPECT_EQ(header->bmiHeader.biHeight, 2);
    // Three 8-bit pixels are padded to 4 bytes, times 2 rows.
    EXPECT_EQ(header->bmiHeader.biSizeImage, 8u);
    EXPECT_EQ(Bytes(info.begin() + 40, info.end()),
        ColorTable({ kDibDrawingBlack, kDibDrawingWhite, kDibDrawingRed, kGreen, kBlue }));
    Bytes bits(8, 0xEE);
    ASSERT_EQ(screen.GetDIBits(&bitmap, 0, 2, bits.data(), header, DIB_RGB_COLORS), 2);
    // The bottom row comes first: white three times is 1, 1, 1 and a padding byte, then the top
    // row is 2, 3, 4 and another.
    EXPECT_EQ(bits, (Bytes { 1, 1, 1, 0, 2, 3, 4, 0 }));

    Bytes info24 = InfoHeader(0, 0, 24);
    Bytes bits24(16, 0xEE);
    // Scan lines count from the bottom, so starting at 1 and asking for one line yields the top
    // row: red, green, blue.
    ASSERT_EQ(
        screen.GetDIBits(&bitmap, 1, 1, bits24.data(), reinterpret_cast<BITMAPINFO*>(info24.data()), DIB_RGB_COLORS),
        1);
    EXPECT_EQ(Bytes(bits24.begin(), bits24.begin() + 12), (Bytes { 0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0 }));
}

TEST(DibDrawing, PalettesKeepTheirEntriesAndSelectionGivesThePrevious)
{
    win::CPalette palette;
    LOGPALETTE description;
    // A palette without entries is refused, and so is one whose version is not 0x300.
    EXPECT_FALSE(palette.CreatePalette(&description));
    description.palPalEntry = { { 10, 20, 30, 0 }, { 200, 0, 0, 0 } };
    description.palVersion = 0x200;
    EXPECT_FALSE(palette.CreatePalette(&description));
    description.palVersion = 0x300;
    ASSERT_TRUE(palette.CreatePalette(&description));
    EXPECT_EQ(palette.GetEntryCount(), 2);
    // Squared distances decide: (190, 10, 10) is 300 away from entry 1 and 32,900 away from entry
    // 0.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(190, 10, 10)), 1u);
    PALETTEENTRY read[3] {};
    // Three entries are asked for from index 1, but only one is left, and the return value says
    // so.
    EXPECT_EQ(palette.GetPaletteEntries(1, 3, read), 1u);
    EXPECT_EQ(read[0].peRed, 200);

    win::Image image(4, 4);
    win::CDC dc(image);
    win::CPalette* stock = dc.GetCurrentPalette();
    EXPECT_EQ(stock->GetEntryCount(), 20);
    EXPECT_EQ(dc.SelectPalette(&palette, TRUE), stock);
    EXPECT_EQ(dc.RealizePalette(), 0u);
    EXPECT_EQ(dc.SelectPalette(stock, TRUE), &palette);
    EXPECT_EQ(image.GetPixel(0, 0), kDibDrawingWhite);
}

TEST(DibDrawing, TheBrushOriginShiftsHatchPatterns)
{
    win::Image plain(16, 4);
    win::Image shifted(16, 4);
    win::CBrush hatch(HS_VERTICAL, kDibDrawingBlack);
    const RECT all { 0, 0, 16, 4 };
    win::CDC plainDc(plain);
    plainDc.FillRect(&all, &hatch);
    win::CDC shiftedDc(shifted);
    // SetBrushOrg returns the previous origin, which is still zero. It has to be called before the
    // fill to affect it.
    EXPECT_EQ(shiftedDc.SetBrushOrg(3, 0).x, 0);
    shiftedDc.FillRect(&all, &hatch);
    int firstPlain = -1;
    int firstShifted = -1;
    // Walking from right to left leaves the leftmost black column in the two variables, and -1 if
    // there is none.
    for (int x = 15; x >= 0; --x) {
        if (plain.GetPixel(x, 1) == kDibDrawingBlack)
            firstPlain = x;
        if (shifted.GetPixel(x, 1) == kDibDrawingBlack)
            firstShifted = x;
    }
    ASSERT_GE(firstPlain, 0);
    // The hatch repeats every 8 pixels, so the shift is compared modulo 8. Adding 8 keeps the
    // value positive when the shifted line wraps round: a line at 7 moves to 10 and is first seen
    // at 2, and (2 - 7 + 8) % 8 is 3.
    EXPECT_EQ((firstShifted - firstPlain + 8) % 8, 3);
}

// A context that stands for a printer, as the printing and preview classes do.
class PrinterLike : public win::CDC {
public:
    using win::CDC::CDC;
    BOOL IsPrinting() const override { return TRUE; }
    BOOL IsPreview() const override { return TRUE; }
    // Only the horizontal resolution differs from the base class, enough to tell whether a query
    // was passed on to this override.
    int GetDeviceCaps(int index) const override { return index == LOGPIXELSX ? 600 : win::CDC::GetDeviceCaps(index); }
};

TEST(DibDrawing, AnAttachedContextDrawsOnItsTargetAndAnswersAsItDoes)
{
    win::Image image(10, 10);
    PrinterLike printer(image);
    win::CPen red(PS_SOLID, 1, kDibDrawingRed);
    printer.SelectObject(&red);
    {
        win::CDC borrowed;
        ASSERT_TRUE(borrowed.Attach(&printer));
        // A second Attach is refused while a target is held.
        EXPECT_FALSE(borrowed.Attach(&printer));
        EXPECT_TRUE(borrowed.IsPrinting());
        EXPECT_TRUE(borrowed.IsPreview());
        EXPECT_EQ(borrowed.GetDeviceCaps(LOGPIXELSX), 600);
        // The borrowed context sees the pen selected into its target, so the line below comes out
        // red without any selection of its own.
        EXPECT_EQ(borrowed.GetCurrentPen(), &red);
        borrowed.MoveTo(1, 1);
        borrowed.LineTo(5, 1);
        EXPECT_EQ(borrowed.Detach(), &printer);
        EXPECT_FALSE(borrowed.IsPrinting());
        // After Detach there is no surface behind the context, so this line must leave row 3
        // white.
        borrowed.MoveTo(1, 3);
        borrowed.LineTo(5, 3);
    }
    EXPECT_EQ(image.GetPixel(2, 1), kDibDrawingRed);
    EXPECT_EQ(image.GetPixel(2, 3), kDibDrawingWhite);
    // The target still draws after the borrowed context is gone.
    printer.MoveTo(1, 5);
    printer.LineTo(5, 5);
    EXPECT_EQ(image.GetPixel(2, 5), kDibDrawingRed);
}

TEST(DibDrawing, LiveDrawingObjectsCountCreatedObjectsAndMemoryContexts)
{
    // The stock objects are made with the first context of the process and live on.
    {
        // Must come before the count is read; otherwise the stock objects would be made inside the
        // measured block and would still be there at its end.
        win::CDC first;
    }
    const int before = win::testing::LiveDrawingObjects();
    {
        win::CPen pen(PS_SOLID, 1, kDibDrawingRed);
        win::CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(nullptr, 4, 4);
        win::CDC memory;
        memory.CreateCompatibleDC(nullptr);
        memory.SelectObject(&bitmap);
        const int during = win::testing::LiveDrawingObjects();
        // The pen, the bitmap and the memory context are the three expected at least.
        EXPECT_GE(during, before + 3);
        win::CPen copy = pen;
        // Copying a pen counts as one more object, not as a second reference to the first.
        EXPECT_EQ(win::testing::LiveDrawingObjects(), during + 1);
        memory.DeleteDC();
        bitmap.DeleteObject();
        // The copy added one and the two deletions take away two, so the count ends at least one
        // below `during`.
        EXPECT_LE(win::testing::LiveDrawingObjects(), during - 1);
    }
    EXPECT_EQ(win::testing::LiveDrawingObjects(), before);
}

TEST(DibDrawing, ADeletedMemoryContextStartsAgainFromTheDefaults)
{
    win::CDC memory;
    memory.CreateCompatibleDC(nullptr);
    memory.SetWindowOrg(100, 50);
    memory.SetTextColor(kDibDrawingRed);
    memory.DeleteDC();
    // The same object is created again, so the origin and text colour set before DeleteDC must not
    // carry over.
    memory.CreateCompatibleDC(nullptr);
    EXPECT_EQ(memory.GetWindowOrg().x, 0);
    EXPECT_EQ(memory.GetTextColor(), kDibDrawingBlack);
}

} // namespace
