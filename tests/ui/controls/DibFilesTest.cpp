#include "ui/controls/Dib.h"

#include "support/DibBytes.h"
#include "support/MemoryBound.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestFolderFile.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace zmotest;

std::string Written(const std::string& name, const std::string& bytes)
{
    WriteFileBytes(zmotest::TestFolderFile(name), bytes);
    return zmotest::TestFolderFile(name);
}

std::uint32_t DwordAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// An 8-bit 10 x 10 picture: row r holds the index r in every pixel, two bytes of padding.
Bytes TenByTen(std::uint32_t imageSize, std::uint32_t colorsUsed, std::size_t colors)
{
    Bytes rows;
    for (int r = 0; r < 10; ++r) {
        rows.insert(rows.end(), 10, std::uint8_t(r));
        rows.insert(rows.end(), 2, 0);
    }
    std::vector<COLORREF> table;
    for (std::size_t i = 0; i < colors; ++i)
        table.push_back(RGB(i, 255 - i, 7));
    return Joined({ InfoHeader(10, 10, 8, 0, imageSize, colorsUsed), ColorTable(table), rows });
}

TEST(DibFiles, FilesThatAreNoInformationHeaderBmpAreRefused)
{
    const Bytes good = TenByTen(0, 0, 256);
    std::string notBm = BmpFile(good, 40 + 1024);
    notBm[0] = 'B';
    notBm[1] = 'A';
    const std::string shortFile = BmpFile(good, 40 + 1024).substr(0, 53);
    const Bytes core
        = Joined({ CoreHeader(4, 2, 8), ColorTable(std::vector<COLORREF>(256, RGB(1, 2, 3)), true), Bytes(8, 5) });
    const std::string coreFile = BmpFile(core, 12 + 768);
    EXPECT_FALSE(ReadDibFile(Written("a.bmp", notBm)));
    EXPECT_FALSE(ReadDibFile(Written("b.bmp", shortFile)));
    EXPECT_FALSE(ReadDibFile(Written("c.bmp", coreFile)));
    EXPECT_FALSE(ReadDibFile(zmotest::TestFolderFile("missing.bmp")));
    EXPECT_FALSE(LoadDibFromFile(zmotest::TestFolderFile("a.bmp")));
    EXPECT_FALSE(LoadDibFromFile(Written("d.bmp", "BM")));

    win::GlobalMemory loaded = LoadDibFromFile(zmotest::TestFolderFile("c.bmp"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Size(), core.size());
    EXPECT_EQ(std::memcmp(loaded.Data(), core.data(), core.size()), 0);
    EXPECT_EQ(DibWidth(loaded.Data()), 4u);
    EXPECT_EQ(DibHeight(loaded.Data()), 2u);
}

TEST(DibFiles, EmptyColourAndSizeFieldsAreFilledIn)
{
    const Bytes dib = TenByTen(0, 0, 256);
    win::GlobalMemory read = ReadDibFile(Written("ten.bmp", BmpFile(dib, 40 + 1024)));
    ASSERT_TRUE(read);
    EXPECT_EQ(HeaderOf(read).biClrUsed, 256u);
    EXPECT_EQ(HeaderOf(read).biSizeImage, 120u);
    EXPECT_EQ(read.Size(), 40u + 1024u + 120u);
    EXPECT_EQ(std::memcmp(read.Data() + 40, dib.data() + 40, 1024 + 120), 0);
}

TEST(DibFiles, ThePixelOffsetOfTheFileIsHonoured)
{
    const Bytes dib = TenByTen(120, 2, 2);
    const std::size_t pixels = 40 + 8;
    // Sixteen bytes of something else between the colour table and the pixels.
    Bytes spaced(dib.begin(), dib.begin() + pixels);
    spaced.insert(spaced.end(), 16, 0xAB);
    spaced.insert(spaced.end(), dib.begin() + pixels, dib.end());
    win::GlobalMemory read = ReadDibFile(Written("spaced.bmp", BmpFile(spaced, pixels + 16)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Size(), 40u + 8u + 120u);
    EXPECT_EQ(std::memcmp(read.Data() + pixels, dib.data() + pixels, 120), 0);
}

TEST(DibFiles, HeadersThatWouldReadPastTheBlockOrTheFileAreRefused)
{
    Bytes manyColours = TenByTen(0, 300, 300);
    Bytes zeroWidth = TenByTen(0, 0, 256);
    zeroWidth[4] = 0;
    Bytes negativeHeight = TenByTen(0, 0, 256);
    std::memset(&negativeHeight[8], 0xFF, 4);
    Bytes huge = TenByTen(0, 0, 256);
    // 2^31 - 1 pixels wide: more than 32 bits of pixels.
    std::memset(&huge[4], 0xFF, 3);
    huge[7] = 0x7F;
    const Bytes truncated = TenByTen(0, 0, 256);
    const std::string cut = BmpFile(truncated, 40 + 1024).substr(0, 14 + 40 + 1024 + 100);
    EXPECT_FALSE(ReadDibFile(Written("m.bmp", BmpFile(manyColours, 40 + 1200))));
    EXPECT_FALSE(ReadDibFile(Written("w.bmp", BmpFile(zeroWidth, 40 + 1024))));
    EXPECT_FALSE(ReadDibFile(Written("h.bmp", BmpFile(negativeHeight, 40 + 1024))));
    EXPECT_FALSE(ReadDibFile(Written("x.bmp", BmpFile(huge, 40 + 1024))));
    EXPECT_FALSE(ReadDibFile(Written("t.bmp", cut)));
}

TEST(DibFiles, RunLengthEncodedFilesComeBackUncompressed)
{
    const std::vector<COLORREF> table { RGB(0, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0) };
    // 5 x 2: bottom row three of index 1 and two of index 2; top row an absolute run 2 1 2 and two of index 0.
    const Bytes rle { 3, 1, 2, 2, 0, 0, 0, 3, 2, 1, 2, 0, 2, 0, 0, 1 };
    const Bytes dib = Joined({ InfoHeader(5, 2, 8, BI_RLE8, std::uint32_t(rle.size()), 4), ColorTable(table), rle });
    win::GlobalMemory read = ReadDibFile(Written("rle.bmp", BmpFile(dib, 40 + 16)));
    ASSERT_TRUE(read);
    const BITMAPINFOHEADER header = HeaderOf(read);
    EXPECT_EQ(header.biCompression, BI_RGB);
    EXPECT_EQ(header.biBitCount, 8);
    EXPECT_EQ(header.biSizeImage, 16u);
    ASSERT_EQ(read.Size(), 40u + 16u + 16u);
    const Bytes pixels(read.Data() + 56, read.Data() + 72);
    // Index 3 has the colour of index 1: the first of equal colours is kept.
    EXPECT_EQ(pixels, (Bytes { 1, 1, 1, 2, 2, 0, 0, 0, 2, 1, 2, 0, 0, 0, 0, 0 }));
}

TEST(DibFiles, WrittenFilesCountTheComputedImage)
{
    win::GlobalMemory dib = CreateDibWithPalette(10, 10, 8);
    ASSERT_TRUE(dib);
    dib.Data()[40 + 1024] = 0x42;
    const std::string path = zmotest::TestFolderFile("out.bmp");
    ASSERT_TRUE(WriteDibFile(path, dib));
    const std::string file = ReadFileBytes(path);
    ASSERT_EQ(file.size(), 14u + 40u + 1024u + 120u);
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(DwordAt(file, 2), 14u + 40u + 1024u + 120u);
    EXPECT_EQ(DwordAt(file, 6), 0u);
    EXPECT_EQ(DwordAt(file, 10), 54u + 1024u);
    EXPECT_EQ(DwordAt(file, 14 + 20), 120u) << "image size stored";
    EXPECT_EQ(file[54 + 1024], 0x42);

    win::GlobalMemory back = ReadDibFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::memcmp(back.Data() + 40, dib.Data() + 40, 1024 + 120), 0);
}

TEST(DibFiles, OnlyInformationHeadersAreWritten)
{
    const Bytes core = Joined({ CoreHeader(2, 2, 24), Bytes(16, 1) });
    win::GlobalMemory dib = win::GlobalMemory::Allocate(core.size());
    std::memcpy(dib.Data(), core.data(), core.size());
    const std::string path = zmotest::TestFolderFile("core.bmp");
    EXPECT_FALSE(WriteDibFile(path, dib));
    EXPECT_EQ(ReadFileBytes(path), "");
    win::GlobalMemory none;
    EXPECT_FALSE(WriteDibFile(path, none));
    EXPECT_FALSE(WriteDibFile(TestFolder() + "/no/such/folder.bmp", dib));
}

TEST(DibFiles, RunLengthDibsAreWrittenWithTheirStoredSize)
{
    const Bytes rle { 2, 1, 0, 1 };
    const Bytes bytes = Joined({ InfoHeader(4, 4, 8, BI_RLE8, 4, 2), ColorTable({ 0, RGB(9, 9, 9) }), rle });
    win::GlobalMemory dib = win::GlobalMemory::Allocate(bytes.size());
    std::memcpy(dib.Data(), bytes.data(), bytes.size());
    const std::string path = zmotest::TestFolderFile("rle-out.bmp");
    ASSERT_TRUE(WriteDibFile(path, dib));
    const std::string file = ReadFileBytes(path);
    EXPECT_EQ(file.size(), 14u + bytes.size());
    EXPECT_EQ(DwordAt(file, 10), 14u + 40u + 8u);
}

// Headers that claim far more pixels than the few bytes behind them: each is refused without its claim being
// allocated, in a child whose address space is bounded.
TEST(DibFiles, ClaimsBeyondTheFileOrTheCapAreRefusedWithoutAllocating)
{
    const struct {
        const char* what;
        Bytes dib;
        std::uint32_t pixelOffset;
    } cases[] = {
        { "30000 x 30000 at 24 bits in 54 bytes", InfoHeader(30000, 30000, 24), 40 },
        { "4000 x 4000 at 24 bits, under the cap, in 54 bytes", InfoHeader(4000, 4000, 24), 40 },
        { "an image-size field past the file", Joined({ InfoHeader(4, 4, 24, 0, 64000000), Bytes(48, 1) }), 40 },
        { "a pixel offset past the file", Joined({ InfoHeader(4, 4, 24), Bytes(48, 1) }), 100000000 },
        { "run-length rows claiming 60000 x 60000",
            Joined(
                { InfoHeader(60000, 60000, 8, BI_RLE8, 4, 2), ColorTable({ 0, RGB(9, 9, 9) }), Bytes { 2, 1, 0, 1 } }),
            48 },
        { "run-length rows claiming 16384 x 16384 at 4 bits",
            Joined(
                { InfoHeader(16384, 16384, 4, BI_RLE4, 4, 2), ColorTable({ 0, RGB(9, 9, 9) }), Bytes { 2, 1, 0, 1 } }),
            48 },
    };
    for (const auto& c : cases) {
        const std::string path = Written("claim.bmp", BmpFile(c.dib, c.pixelOffset));
        EXPECT_EQ(RunWithBoundedMemory([&] { return ReadDibFile(path) ? 1 : 0; }), 0) << c.what;
    }
}

TEST(DibFiles, PicturesUpToTheCapAreRead)
{
    // 8192 x 4096 at one bit: the cap's whole area in 4 MB.
    const Bytes header = Joined({ InfoHeader(8192, 4096, 1), ColorTable({ RGB(0, 0, 0), RGB(255, 255, 255) }) });
    const std::string pixels(std::size_t(8192 / 8) * 4096, '\x55');
    const std::string path = Written("cap.bmp", BmpFile(header, 40 + 8) + pixels);
    win::GlobalMemory read = ReadDibFile(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(HeaderOf(read).biSizeImage, pixels.size());
    const Bytes over = Joined({ InfoHeader(8192, 4097, 1), ColorTable({ RGB(0, 0, 0), RGB(255, 255, 255) }) });
    EXPECT_FALSE(ReadDibFile(Written("over.bmp", BmpFile(over, 40 + 8) + pixels + std::string(1024, '\x55'))));
}

// A block pasted by another program claiming a huge picture in a few bytes is not written out as a picture file.
TEST(DibFiles, PastedBlocksBeyondTheCapAreNotWritten)
{
    const Bytes bytes
        = Joined({ InfoHeader(60000, 60000, 8, BI_RLE8, 4, 2), ColorTable({ 0, RGB(9, 9, 9) }), Bytes { 2, 1, 0, 1 } });
    win::GlobalMemory dib = win::GlobalMemory::Allocate(bytes.size());
    std::memcpy(dib.Data(), bytes.data(), bytes.size());
    EXPECT_FALSE(WriteDibFile(zmotest::TestFolderFile("pasted.bmp"), dib));
}

} // namespace
