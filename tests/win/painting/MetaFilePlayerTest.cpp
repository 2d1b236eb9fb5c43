/*
 * Builds small metafiles as bytes, plays them into an image and checks the pixels, the state of
 * the context and the stored bytes. Windows and enhanced metafiles enter through different calls
 * but both become an HENHMETAFILE, so one player serves them. Damaged input is covered as well: a
 * record that overruns its bytes is dropped, while a bad header gives no handle. The last test
 * builds a region from a block of rectangles in the same byte-wise way.
 */
#include "support/MetaFileBytes.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"
#include "win/painting/CRgn.h"
#include "win/painting/Image.h"
#include "win/painting/MetaFileHandles.h"
#include "win/painting/RegionData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The target is 40 by 20, so its left half ends at column 30.
const RECT kTarget { 10, 5, 50, 25 };

HENHMETAFILE FromWinMetaFile(const std::string& wmf)
{
    // The two null arguments leave out the reference context and the description of the picture's
    // size and mapping mode.
    return win::SetWinMetaFileBits(static_cast<UINT>(wmf.size()), reinterpret_cast<const BYTE*>(wmf.data()), nullptr,
        nullptr);
}

HENHMETAFILE FromBytes(const std::string& emf)
{
    return win::SetEnhMetaFileBits(static_cast<UINT>(emf.size()), reinterpret_cast<const BYTE*>(emf.data()));
}

// The picture played into the target of a white image.
win::Image Played(HENHMETAFILE metaFile)
{
    win::Image image(60, 30, kWhite);
    win::CDC dc(image);
    EXPECT_TRUE(win::PlayEnhMetaFile(&dc, metaFile, &kTarget));
    // The handle is used up here, so a caller must not pass one it still needs.
    win::DeleteEnhMetaFile(metaFile);
    return image;
}

std::uint32_t DwordSum(const std::string& bytes)
{
    std::uint32_t sum = 0;
    // Adds the bytes up in groups of four, modulo 2^32; a remainder shorter than four bytes is
    // left out. Copying each word avoids any demand on alignment.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes.data() + at, 4);
        sum += word;
    }
    return sum;
}

} // namespace

TEST(MetaFilePlayer, BothFormsFillTheLeftHalfOfTheTargetAndNothingOutsideIt)
{
    for (const bool embedded : { true, false }) {
        SCOPED_TRACE(embedded ? "Windows metafile" : "enhanced metafile");
        const win::Image image = Played(embedded ? FromWinMetaFile(zmotest::HalfFilledWinMetaFile(kRed))
                                                 : FromBytes(zmotest::HalfFilledEnhMetaFile(kRed)));
        EXPECT_EQ(kRed, image.GetPixel(11, 6));
        // The probes at columns 28 and 32 stay two pixels off the border at 30, so rounding in the
        // scaling does not matter.
        EXPECT_EQ(kRed, image.GetPixel(28, 23));
        EXPECT_EQ(kWhite, image.GetPixel(32, 15)) << "right half";
        EXPECT_EQ(kWhite, image.GetPixel(9, 15)) << "left of the target";
        EXPECT_EQ(kWhite, image.GetPixel(20, 27)) << "below the target";
    }
}

TEST(MetaFilePlayer, TheContextKeepsItsObjectsAndAttributes)
{
    win::Image image(60, 30, kWhite);
    win::CDC dc(image);
    // Values other than the defaults, so that a player which merely reset the context would be
    // noticed.
    dc.SetTextColor(RGB(1, 2, 3));
    dc.SetWindowOrg(3, 4);
    dc.SelectStockObject(GRAY_BRUSH);
    win::PlayEnhMetaFile(&dc, FromBytes(zmotest::HalfFilledEnhMetaFile(kRed)), &kTarget);
    EXPECT_EQ(RGB(1, 2, 3), dc.GetTextColor());
    EXPECT_EQ(3, dc.GetWindowOrg().x);
    EXPECT_EQ(static_cast<win::CGdiObject*>(dc.GetCurrentBrush()), win::CDC::GetStockObject(GRAY_BRUSH));
}

TEST(MetaFilePlayer, RecordsThatOverrunTheirBytesAreDroppedAndTheRestPlays)
{
    // A rectangle record claiming more parameters than the file holds, after the good ones.
    std::string wmf = zmotest::HalfFilledWinMetaFile(kRed);
    // Takes off the last six bytes, the length of a Windows metafile's end record, so that the
    // broken record follows directly.
    wmf.resize(wmf.size() - 6);
    // The first two words are the record's length in words, low half first: 32767 words are
    // claimed, but only these five are there.
    const std::uint16_t broken[] = { 0x7FFF, 0, 0x041B, 1, 2 };
    wmf.append(reinterpret_cast<const char*>(broken), sizeof broken);
    const win::Image image = Played(FromWinMetaFile(wmf));
    EXPECT_EQ(kRed, image.GetPixel(11, 6));
    // A Windows metafile header takes 18 bytes, so 17 is the longest input that is still too
    // short.
    EXPECT_EQ(nullptr, FromWinMetaFile(wmf.substr(0, 17))) << "shorter than the header";
    EXPECT_EQ(nullptr, FromBytes(std::string(100, '\0')));
}

TEST(MetaFilePlayer, AMadeMetafileCarriesTheChecksumThatMakesItsWordsAddUpToZero)
{
    const std::string wmf = zmotest::HalfFilledWinMetaFile(kRed);
    HENHMETAFILE metaFile = FromWinMetaFile(wmf);
    const std::string& bytes = win::GetEnhMetaFileBytes(metaFile);
    EXPECT_EQ(0u, DwordSum(bytes));
    std::uint32_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + sizeof(ENHMETAHEADER) + 24, 4);
    // A value other than zero shows that the field was filled in, and not just left out of the
    // sum.
    EXPECT_NE(0u, checksum);
    win::DeleteEnhMetaFile(metaFile);
}

TEST(RegionFromData, TheRectanglesOfTheBlockMakeTheirUnionAndABadBlockIsRefused)
{
    // The first two overlap in columns 2 and 3, the fourth lies directly below them and the third
    // stands apart. Together they cover columns 0 to 5 in rows 0 and 1, and columns 10 and 11 in
    // rows 3 and 4.
    const std::vector<RECT> rects { { 0, 0, 4, 1 }, { 2, 0, 6, 1 }, { 10, 3, 12, 5 }, { 0, 1, 6, 2 } };
    RGNDATAHEADER header;
    header.nCount = static_cast<DWORD>(rects.size());
    // A region block is the header with its rectangles right behind it.
    std::string block(static_cast<const char*>(static_cast<const void*>(&header)), sizeof header);
    block.append(reinterpret_cast<const char*>(rects.data()), rects.size() * sizeof(RECT));

    win::CRgn region;
    ASSERT_TRUE(region.CreateFromData(block.size(), reinterpret_cast<const RGNDATA*>(block.data())));
    for (const POINT p : { POINT { 0, 0 }, POINT { 5, 0 }, POINT { 5, 1 }, POINT { 11, 4 } })
        EXPECT_TRUE(region.PtInRegion(p.x, p.y)) << p.x << "," << p.y;
    // Right and bottom edges do not belong to a rectangle, so (6, 0) and (12, 4) are outside.
    for (const POINT p : { POINT { 6, 0 }, POINT { 0, 2 }, POINT { 12, 4 }, POINT { 9, 3 } })
        EXPECT_FALSE(region.PtInRegion(p.x, p.y)) << p.x << "," << p.y;
    RECT box {};
    region.GetRgnBox(&box);
    EXPECT_EQ(12, box.right);
    EXPECT_EQ(5, box.bottom);

    win::CRgn refused;
    // The header still announces four rectangles, but only three are whole.
    EXPECT_FALSE(refused.CreateFromData(block.size() - 1, reinterpret_cast<const RGNDATA*>(block.data())))
        << "one rectangle cut short";
    // Win32 defines only type 1, a list of rectangles, so 2 has to be refused even though the size
    // is right again.
    header.iType = 2;
    std::memcpy(block.data(), static_cast<const void*>(&header), sizeof header);
    EXPECT_FALSE(refused.CreateFromData(block.size(), reinterpret_cast<const RGNDATA*>(block.data())));
}
