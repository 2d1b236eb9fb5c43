/*
 * Puts pictures on the clipboard in one format and reads them back in the same or a related one:
 * DIB as bitmap, bitmap as 24-bit DIB, foreign PNG as DIB, and metafiles in two forms. Block
 * formats travel as byte strings, so the helpers build a small DIB and read headers and pixels
 * from raw bytes. Writing needs an open clipboard, while the reads here are made after it is
 * closed. Content of other programs is simulated by offering it under a MIME type.
 */
#include "support/TestEnvironment.h"
#include "win/painting/CBitmap.h"
#include "win/painting/DibTypes.h"
#include "win/painting/EnhMetaFile.h"
#include "win/painting/GdiTypes.h"
#include "win/system/Clipboard.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A packed 24-bit DIB of 2 x 2 pixels: bottom row blue, green; top row red, white.
std::string SmallDib()
{
    BITMAPINFOHEADER header;
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 2;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // A row of 2 pixels takes 6 bytes and is padded to 8; two rows make 16.
    header.biSizeImage = 16;
    std::string dib(reinterpret_cast<const char*>(&header), sizeof header);
    const unsigned char rows[16] = { 255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0 };
    return dib + std::string(reinterpret_cast<const char*>(rows), sizeof rows);
}

BITMAPINFOHEADER HeaderOf(const std::string& dib)
{
    BITMAPINFOHEADER header;
    // Copied instead of cast, because the bytes of a string need not be aligned for the structure.
    std::memcpy(&header, dib.data(), sizeof header);
    return header;
}

// The pixel of a 24-bit bottom-up DIB, x and y from the top left.
COLORREF DibPixel(const std::string& dib, int x, int y)
{
    const BITMAPINFOHEADER header = HeaderOf(dib);
    // Rows are padded to a multiple of 4 bytes. Width 3 gives (9 + 3) / 4 * 4 = 12, and width 2
    // gives (6 + 3) / 4 * 4 = 8.
    const int stride = (header.biWidth * 3 + 3) / 4 * 4;
    // The pixels follow the header directly, as this 24-bit layout has no colour table. The bottom
    // row is stored first, so with height 2 the top row, y = 0, is stored row 1.
    const auto* row = reinterpret_cast<const unsigned char*>(dib.data()) + header.biSize
        + static_cast<std::size_t>(stride * (header.biHeight - 1 - y));
    // A pixel is stored as blue, green, red, so the indexes run backwards.
    return RGB(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
}

// Replaces the whole clipboard with one format. Emptying first matters to callers that check which
// other formats are absent. A failed ASSERT leaves only this helper, and the calling test goes on.
void Put(UINT format, const std::string& data)
{
    ASSERT_TRUE(win::OpenClipboard());
    ASSERT_TRUE(win::EmptyClipboard());
    ASSERT_TRUE(win::SetClipboardData(format, data));
    ASSERT_TRUE(win::CloseClipboard());
}

} // namespace

TEST(ClipboardPictures, ADibComesBackAsItWasAndAlsoServesAsABitmap)
{
    Put(CF_DIB, SmallDib());
    std::string read;
    ASSERT_TRUE(win::GetClipboardData(CF_DIB, read));
    EXPECT_EQ(SmallDib(), read);
    // Only CF_DIB was put; the bitmap format is offered on the strength of it, while the metafile
    // formats are not.
    EXPECT_TRUE(win::IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_FALSE(win::IsClipboardFormatAvailable(CF_ENHMETAFILE));
    EXPECT_FALSE(win::IsClipboardFormatAvailable(CF_METAFILEPICT));

    win::CBitmap bitmap;
    ASSERT_TRUE(win::GetClipboardData(CF_BITMAP, bitmap));
    ASSERT_EQ(2, bitmap.GetWidth());
    EXPECT_EQ(RGB(255, 0, 0), bitmap.GetPixel(0, 0));
    EXPECT_EQ(RGB(255, 255, 255), bitmap.GetPixel(1, 0));
    EXPECT_EQ(RGB(0, 0, 255), bitmap.GetPixel(0, 1));
    EXPECT_EQ(RGB(0, 255, 0), bitmap.GetPixel(1, 1));

    ASSERT_TRUE(win::OpenClipboard());
    // Four bytes can't hold a header, so the data is refused although the clipboard is open.
    EXPECT_FALSE(win::SetClipboardData(CF_DIB, std::string("\x02\x00\x00\x00", 4))) << "no DIB header";
    EXPECT_TRUE(win::CloseClipboard());
}

TEST(ClipboardPictures, ABitmapPutOnTheClipboardIsReadAsA24BitDibOfItsPixels)
{
    win::CBitmap bitmap;
    // The negative height asks for rows stored from the top down. The DIB read later has height +2
    // and its rows from the bottom up, so the order is turned on the way.
    ASSERT_TRUE(bitmap.CreateDIBSection(3, -2, 32));
    bitmap.GetImage()->Fill(RGB(10, 20, 30));
    bitmap.GetImage()->SetPixel(2, 1, RGB(200, 100, 50));
    ASSERT_TRUE(win::OpenClipboard());
    ASSERT_TRUE(win::EmptyClipboard());
    EXPECT_FALSE(win::SetClipboardData(CF_DIB, bitmap)) << "a bitmap only as CF_BITMAP";
    ASSERT_TRUE(win::SetClipboardData(CF_BITMAP, bitmap));
    ASSERT_TRUE(win::CloseClipboard());

    std::string dib;
    ASSERT_TRUE(win::GetClipboardData(CF_DIB, dib));
    EXPECT_EQ(24, HeaderOf(dib).biBitCount);
    EXPECT_EQ(3, HeaderOf(dib).biWidth);
    EXPECT_EQ(2, HeaderOf(dib).biHeight);
    EXPECT_EQ(RGB(10, 20, 30), DibPixel(dib, 0, 0));
    EXPECT_EQ(RGB(200, 100, 50), DibPixel(dib, 2, 1));

    // Opening and closing without a change keeps the picture.
    ASSERT_TRUE(win::OpenClipboard());
    ASSERT_TRUE(win::CloseClipboard());
    win::CBitmap again;
    ASSERT_TRUE(win::GetClipboardData(CF_BITMAP, again));
    EXPECT_EQ(RGB(200, 100, 50), again.GetPixel(2, 1));
}

TEST(ClipboardPictures, APngOfAnotherProgramIsTakenAsA24BitDib)
{
    win::Image image(4, 3, RGB(0, 0, 255));
    // One odd pixel in the top right corner: a picture flipped either way would put it elsewhere,
    // and the DibPixel checks would fail.
    image.SetPixel(3, 0, RGB(255, 255, 0));
    const std::string path = zmotest::TestFolder() + "/offered.png";
    ASSERT_TRUE(image.SavePng(path));
    std::ifstream file(path, std::ios::binary);
    // Reads the raw file bytes, as another program would offer them, without decoding the picture.
    const std::string png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    win::testing::OfferForeignClipboard({ { "image/png", png } });

    EXPECT_TRUE(win::IsClipboardFormatAvailable(CF_DIB));
    std::string dib;
    ASSERT_TRUE(win::GetClipboardData(CF_DIB, dib));
    EXPECT_EQ(24, HeaderOf(dib).biBitCount);
    EXPECT_EQ(4, HeaderOf(dib).biWidth);
    EXPECT_EQ(3, HeaderOf(dib).biHeight);
    EXPECT_EQ(RGB(255, 255, 0), DibPixel(dib, 3, 0));
    EXPECT_EQ(RGB(0, 0, 255), DibPixel(dib, 0, 2));
}

TEST(ClipboardPictures, MetafilesTravelAsTheDesktopsTypesAndOnesOfOtherProgramsAreRead)
{
    const std::string emf = win::MakeEnhMetaFileFromPicture(
        METAFILEPICT { MM_ANISOTROPIC, 10000, 5000 }, "", win::MetaFileDevice { { 800, 600 }, { 200, 150 } });
    Put(CF_ENHMETAFILE, emf);
    std::string read;
    ASSERT_TRUE(win::GetClipboardData(CF_ENHMETAFILE, read));
    EXPECT_EQ(emf, read);
    // A metafile is not turned into a DIB, unlike a bitmap.
    EXPECT_FALSE(win::IsClipboardFormatAvailable(CF_DIB));

    // These bytes are no real metafile; they show that the block is carried without being
    // interpreted.
    const std::string block = win::MakeMetaFilePict(METAFILEPICT { MM_TEXT, 320, 240 }, "WMF-BYTES");
    Put(CF_METAFILEPICT, block);
    ASSERT_TRUE(win::GetClipboardData(CF_METAFILEPICT, read));
    EXPECT_EQ(block, read) << "mode and extents kept";

    win::testing::OfferForeignClipboard({ { "image/x-emf", emf } });
    ASSERT_TRUE(win::GetClipboardData(CF_ENHMETAFILE, read));
    EXPECT_EQ(emf, read);

    win::testing::OfferForeignClipboard({ { "image/wmf", "WMF-BYTES" } });
    ASSERT_TRUE(win::GetClipboardData(CF_METAFILEPICT, read));
    METAFILEPICT picture;
    std::string bits;
    ASSERT_TRUE(win::ParseMetaFilePict(read, picture, bits));
    // The offered bytes come with no mapping mode or extents, so the mode is supplied when they
    // are read.
    EXPECT_EQ(MM_ANISOTROPIC, picture.mm);
    EXPECT_EQ("WMF-BYTES", bits);
}
