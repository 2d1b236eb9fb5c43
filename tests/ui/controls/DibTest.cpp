/*
 * Checks the layout of packed DIBs in global memory: a 40-byte header, a colour table of four-byte
 * entries, then rows padded to four bytes. CreateDib makes the block, CreateDibWithPalette also
 * fills in colours and pixels, and SetDibPalette replaces table entries later. The way back, from
 * a colour table to a CPalette, is tested for blocks and for DibResource. Many checks address the
 * bytes directly, with offsets that follow from this layout.
 */
#include "ui/controls/Dib.h"

#include "win/painting/CPalette.h"

#include "support/DibBytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using zmotest::HeaderOf;
using zmotest::TableEntry;

// Reads one entry and drops its flags, so it can be compared with an RGB value.
COLORREF PaletteEntry(const win::CPalette& palette, int index)
{
    PALETTEENTRY entry;
    palette.GetPaletteEntries(UINT(index), 1, &entry);
    return RGB(entry.peRed, entry.peGreen, entry.peBlue);
}

TEST(Dib, RowsArePaddedToFourBytes)
{
    struct Case {
        int width, height, bitCount;
        std::size_t tableBytes, imageBytes;
    };
    // A row takes its bits rounded up to 32: 3 pixels of 24 bits are 9 bytes, padded to 12, and
    // two rows make 24. At 1 bit, 33 pixels need 5 bytes and so 8. The tables hold 2, 16 or 256
    // entries of 4 bytes, and none at 24 bits.
    for (const Case& c : { Case { 3, 2, 24, 0, 24 }, Case { 5, 1, 1, 8, 4 }, Case { 33, 1, 1, 8, 8 },
             Case { 3, 3, 4, 64, 12 }, Case { 5, 2, 8, 1024, 16 } }) {
        win::GlobalMemory dib = CreateDib(c.width, c.height, c.bitCount);
        ASSERT_TRUE(dib) << c.width << " " << c.bitCount;
        EXPECT_EQ(dib.Size(), 40 + c.tableBytes + c.imageBytes) << c.width << " " << c.bitCount;
        const BITMAPINFOHEADER header = HeaderOf(dib);
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biPlanes, 1);
        // Zero is valid in both fields for an uncompressed DIB: the image size follows from the
        // dimensions, and the table has the full number of colours for the bit count.
        EXPECT_EQ(header.biSizeImage, 0u);
        EXPECT_EQ(header.biClrUsed, 0u);
    }
}

TEST(Dib, BitCountsAreRaisedToTheNextKnownOne)
{
    // 2 goes up to 4, and 5 to 8, while 32, above the largest known count, gives 4.
    for (auto [asked, made] : { std::pair { 0, 1 }, { 2, 4 }, { 5, 8 }, { 16, 24 }, { 24, 24 }, { 32, 4 } }) {
        win::GlobalMemory dib = CreateDib(4, 4, asked);
        ASSERT_TRUE(dib);
        EXPECT_EQ(HeaderOf(dib).biBitCount, made) << asked;
    }
    EXPECT_FALSE(CreateDib(0, 4, 8));
    EXPECT_FALSE(CreateDib(4, -1, 8));
    // 70000 * 3 bytes a row times 70000 rows is 14,700,000,000 bytes, more than 32 bits can count.
    EXPECT_FALSE(CreateDib(70000, 70000, 24));
}

TEST(Dib, DefaultPalettesHoldTheirListedColours)
{
    struct Case {
        int bitCount, count, index;
        COLORREF color;
    };
    for (const Case& c : { Case { 1, 2, 0, RGB(0, 0, 0) }, Case { 1, 2, 1, RGB(255, 255, 255) },
             Case { 4, 16, 1, RGB(191, 0, 0) }, Case { 4, 16, 7, RGB(191, 191, 191) },
             Case { 4, 16, 8, RGB(128, 128, 128) }, Case { 4, 16, 14, RGB(0, 255, 255) },
             Case { 8, 256, 8, RGB(0xC0, 0xDC, 0xC0) }, Case { 8, 256, 22, RGB(0xFF, 0x7C, 0x80) },
             Case { 8, 256, 24, RGB(0xD6, 0x00, 0x93) }, Case { 8, 256, 127, RGB(0xFF, 0x00, 0xCC) },
             Case { 8, 256, 151, RGB(0x66, 0xCC, 0x66) }, Case { 8, 256, 233, RGB(0xA5, 0x00, 0x21) },
             Case { 8, 256, 246, RGB(0xFF, 0xFB, 0xF0) }, Case { 8, 256, 255, RGB(0xFF, 0xFF, 0xFF) } }) {
        std::unique_ptr<win::CPalette> palette = CreateDefaultPalette(c.bitCount);
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette->GetEntryCount(), c.count);
        EXPECT_EQ(PaletteEntry(*palette, c.index), c.color) << c.bitCount << " " << c.index;
    }
    // No rounding up here: 2 bits give no palette, although CreateDib would turn them into 4.
    EXPECT_FALSE(CreateDefaultPalette(24));
    EXPECT_FALSE(CreateDefaultPalette(2));
}

TEST(Dib, ANewDibTakesTheGivenOrTheDefaultPaletteAndThePixels)
{
    win::GlobalMemory plain = CreateDibWithPalette(2, 2, 8);
    ASSERT_TRUE(plain);
    EXPECT_EQ(TableEntry(plain, 22), RGB(0xFF, 0x7C, 0x80));
    // The first pixel byte, behind the header and 256 table entries, is zero when no pixels are
    // given.
    EXPECT_EQ(plain.Data()[40 + 1024], 0);

    LOGPALETTE description;
    // One entry more than a 1-bit table holds; the third must not spill into the pixels.
    description.palPalEntry = { { 1, 2, 3, 0 }, { 4, 5, 6, 0 }, { 7, 8, 9, 0 } };
    win::CPalette three;
    three.CreatePalette(&description);
    // One whole row of 3 pixels at 1 bit, padding included. Its first and last bytes are set, so
    // the checks at 40 + 8 and 40 + 11 show that all four bytes were copied to the right place.
    const BYTE pixels[4] = { 0x80, 0, 0, 0x7F };
    win::GlobalMemory given = CreateDibWithPalette(3, 1, 1, &three, pixels);
    ASSERT_TRUE(given);
    EXPECT_EQ(TableEntry(given, 0), RGB(1, 2, 3));
    EXPECT_EQ(TableEntry(given, 1), RGB(4, 5, 6));
    EXPECT_EQ(given.Data()[40 + 8], 0x80);
    EXPECT_EQ(given.Data()[40 + 11], 0x7F);
    // Entry 0 fills bytes 40 to 43 as blue, green, red and the reserved byte.
    EXPECT_EQ(given.Data()[43], 0) << "reserved byte";

    win::GlobalMemory colour = CreateDibWithPalette(3, 2, 24);
    EXPECT_EQ(colour.Size(), 40u + 24u);
    // A 24-bit DIB has no colour table, so there is nothing to make a palette from.
    EXPECT_FALSE(CreatePaletteFromDib(colour));
    win::CPalette none;
    EXPECT_FALSE(CreateDibPalette(colour, &none));
}

TEST(Dib, PalettesComeFromEitherKindOfColourTable)
{
    using namespace zmotest;
    // The old core header goes with three-byte table entries, which the true asks for; the info
    // header has four-byte ones. Reading one with the other's entry size would shift colour 1.
    const Bytes core
        = Joined({ CoreHeader(3, 2, 1), ColorTable({ RGB(10, 20, 30), RGB(40, 50, 60) }, true), Bytes(8, 0) });
    const Bytes info = Joined({ InfoHeader(3, 2, 1), ColorTable({ RGB(10, 20, 30), RGB(40, 50, 60) }), Bytes(8, 0) });
    for (const Bytes* bytes : { &core, &info }) {
        win::GlobalMemory dib = win::GlobalMemory::Allocate(bytes->size());
        std::memcpy(dib.Data(), bytes->data(), bytes->size());
        std::unique_ptr<win::CPalette> palette = CreatePaletteFromDib(dib);
        ASSERT_TRUE(palette);
        EXPECT_EQ(palette->GetEntryCount(), 2);
        EXPECT_EQ(PaletteEntry(*palette, 1), RGB(40, 50, 60));
        win::CPalette filled;
        EXPECT_TRUE(CreateDibPalette(DibResource { bytes->data(), bytes->size() }, &filled));
        EXPECT_EQ(PaletteEntry(filled, 0), RGB(10, 20, 30));
        EXPECT_EQ(DibWidth(dib.Data()), 3u);
        EXPECT_EQ(DibHeight(dib.Data()), 2u);
    }
    EXPECT_FALSE(CreateDibPalette(win::GlobalMemory(), nullptr));
}

TEST(Dib, SetDibPaletteCopiesAsManyEntriesAsBothHold)
{
    win::GlobalMemory dib = CreateDibWithPalette(1, 1, 4);
    LOGPALETTE description;
    description.palPalEntry = { { 1, 2, 3, 0 }, { 4, 5, 6, 0 } };
    win::CPalette two;
    two.CreatePalette(&description);
    EXPECT_TRUE(SetDibPalette(dib, &two));
    EXPECT_EQ(TableEntry(dib, 1), RGB(4, 5, 6));
    // The palette has two entries, so entry 2 keeps the default green.
    EXPECT_EQ(TableEntry(dib, 2), RGB(0, 191, 0));
    std::unique_ptr<win::CPalette> wide = CreateDefaultPalette(8);
    EXPECT_TRUE(SetDibPalette(dib, wide.get()));
    // Of the 256 entries, 16 fit. A seventeenth would land at byte 40 + 64, where the pixels
    // begin.
    EXPECT_EQ(TableEntry(dib, 15), RGB(0x1C, 0x1C, 0x1C));
    EXPECT_EQ(dib.Data()[40 + 64], 0) << "the pixels are not overwritten";
    win::GlobalMemory none;
    EXPECT_FALSE(SetDibPalette(none, &two));
    // Freeing leaves the handle null, and a handle that is null already is accepted as well.
    FreeDib(dib);
    EXPECT_TRUE(dib.IsNull());
    FreeDib(none);
}

} // namespace
