/*
 * Checks that LoadJpegToDib turns a JPEG file into a packed 8-bit DIB, and that it refuses what it
 * should not decode. Most pictures are compressed on the spot by WriteJpeg from a function giving
 * the samples of each pixel, and some are then cut or altered byte by byte. Good files are judged
 * by header, colour table and pixels, with tolerances because JPEG is lossy. Refused ones must
 * give an empty block, with no file left open and no large allocation.
 */
#include "ui/controls/LoadJpegToDib.h"

#include "ui/controls/Dib.h"
#include "win/painting/CPalette.h"

#include "support/DibBytes.h"
#include "support/MemoryBound.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

// Last: the compressor's header defines TRUE and FALSE.
#include "support/JpegBytes.h"

namespace {

using zmotest::HeaderOf;
using zmotest::TableEntry;

using Pixel = zmotest::JpegPixel;

// An existing file of the same name is replaced, so a path stands for the last picture written to
// it. The setup step lets a test change the encoder's settings, for example to progressive.
std::string WriteJpeg(const std::string& name, int width, int height, bool grey, const Pixel& pixel,
    const zmotest::JpegEncoderSetup& setup = {})
{
    const std::string path = zmotest::TestFolder() + "/" + name;
    WriteFileBytes(path, zmotest::JpegBytes(width, height, grey, pixel, setup));
    return path;
}

// Listing the folder opens a descriptor of its own, which is counted too. The number is therefore
// good for comparing two calls, not as an exact count.
std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Black in the upper half and white in the lower, so a picture turned upside down is noticed. The
// height is captured by value because the function is used after this call has returned.
Pixel GreyHalves(int height)
{
    return [height](int, int y) { return std::vector<JSAMPLE> { JSAMPLE(y < height / 2 ? 0 : 255) }; };
}

TEST(LoadJpegToDib, AGreyPictureGivesEightBitRowsAndAGreyRamp)
{
    // 100 is a multiple of four and needs no padding; 101 is padded to 104, which gives the inner
    // loop below three bytes to check.
    for (auto [width, rowBytes] : { std::pair { 100, 100 }, std::pair { 101, 104 } }) {
        const std::string path = WriteJpeg("grey.jpg", width, 50, true, GreyHalves(50));
        win::GlobalMemory dib = LoadJpegToDib(path);
        ASSERT_TRUE(dib) << width;
        const BITMAPINFOHEADER header = HeaderOf(dib);
        EXPECT_EQ(header.biWidth, width);
        EXPECT_EQ(header.biHeight, 50);
        EXPECT_EQ(header.biBitCount, 8);
        EXPECT_EQ(dib.Size(), std::size_t(40 + 1024 + rowBytes * 50));
        for (int i : { 0, 1, 127, 200, 255 })
            EXPECT_EQ(TableEntry(dib, i), RGB(i, i, i)) << i;
        const BYTE* pixels = dib.Data() + 40 + 1024;
        for (int row = 0; row < 50; ++row)
            for (int pad = width; pad < rowBytes; ++pad)
                ASSERT_EQ(pixels[row * rowBytes + pad], 0) << row << " " << pad;
        // The first line of the stream (black) is the DIB's last row, the top of the picture.
        EXPECT_LT(pixels[49 * rowBytes + 5], 30);
        // The first stored row is the bottom of the picture, which is white.
        EXPECT_GT(pixels[5], 225);
    }
}

TEST(LoadJpegToDib, AColourPictureTakesTheQuantisersColoursBeforeTheDefaultPalette)
{
    const std::string path = WriteJpeg("two.jpg", 32, 16, false, [](int x, int) {
        return x < 16 ? std::vector<JSAMPLE> { 255, 0, 0 } : std::vector<JSAMPLE> { 0, 0, 255 };
    });
    // The colour map the library's quantiser makes of this file.
    jpeg_decompress_struct reference;
    jpeg_error_mgr error;
    // The error manager has to be in place before jpeg_create_decompress, which already reports
    // problems through it.
    reference.err = jpeg_std_error(&error);
    jpeg_create_decompress(&reference);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    jpeg_stdio_src(&reference, file);
    jpeg_read_header(&reference, TRUE);
    // jpeg_read_header sets the defaults for decompression, so changes have to come after it and
    // before jpeg_start_decompress.
    reference.quantize_colors = TRUE;
    reference.desired_number_of_colors = 256;
    jpeg_start_decompress(&reference);
    const int count = reference.actual_number_of_colors;
    std::vector<COLORREF> map;
    // The map's memory belongs to the decompressor and goes with it, so the colours are copied out
    // first.
    for (int i = 0; i < count; ++i)
        map.push_back(RGB(reference.colormap[0][i], reference.colormap[1][i], reference.colormap[2][i]));
    // No lines were read, and jpeg_finish_decompress would treat that as an error; aborting is the
    // way to stop early.
    jpeg_abort_decompress(&reference);
    jpeg_destroy_decompress(&reference);
    std::fclose(file);
    // At least two colours for the two halves, and fewer than 256 so that some default entries
    // remain to be checked.
    ASSERT_GE(count, 2);
    ASSERT_LT(count, 256);

    win::GlobalMemory dib = LoadJpegToDib(path);
    ASSERT_TRUE(dib);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(TableEntry(dib, i), map[std::size_t(i)]) << i;
    std::unique_ptr<win::CPalette> standard = CreateDefaultPalette(8);
    // The table entries behind the quantiser's colours come from the default 8-bit palette.
    for (int i = count; i < 256; ++i) {
        PALETTEENTRY entry;
        standard->GetPaletteEntries(UINT(i), 1, &entry);
        EXPECT_EQ(TableEntry(dib, i), RGB(entry.peRed, entry.peGreen, entry.peBlue)) << i;
    }
    const BYTE* pixels = dib.Data() + 40 + 1024;
    // 32 pixels a row need no padding, so all 512 bytes are indexes, and each must point at a
    // colour of the picture.
    for (int i = 0; i < 32 * 16; ++i)
        ASSERT_LT(pixels[i], count) << i;
    // The left half is red, the right half blue.
    const COLORREF left = TableEntry(dib, pixels[2]);
    // Columns 2 and 29 are far from the border at column 16, where compression blurs red and blue
    // together.
    const COLORREF right = TableEntry(dib, pixels[29]);
    EXPECT_GT(GetRValue(left), 200);
    EXPECT_LT(GetBValue(left), 60);
    EXPECT_GT(GetBValue(right), 200);
    EXPECT_LT(GetRValue(right), 60);
}

TEST(LoadJpegToDib, FilesThatAreNoJpegGiveNoneAndLeaveNoFileOpen)
{
    const zmotest::Bytes bmp = zmotest::Joined({ zmotest::InfoHeader(2, 2, 24), zmotest::Bytes(16, 7) });
    const std::string bmpPath = zmotest::TestFolder() + "/picture-bmp.jpg";
    // A bitmap under a .jpg name: the content has to decide, not the extension.
    WriteFileBytes(bmpPath, zmotest::BmpFile(bmp, 40));
    std::string noise;
    // The formula gives the same bytes on each run. The first is 13, not the 0xFF a JPEG begins
    // with.
    for (int i = 0; i < 4096; ++i)
        noise.push_back(char((i * 7919 + 13) % 251));
    const std::string noisePath = zmotest::TestFolder() + "/noise.jpg";
    WriteFileBytes(noisePath, noise);
    // A stream that begins well and stops in the middle of the picture's data.
    const std::string whole = ReadFileBytes(WriteJpeg("whole.jpg", 64, 64, false, [](int x, int y) {
        return std::vector<JSAMPLE> { JSAMPLE(x * 4), JSAMPLE(y * 4), 0 };
    }));
    const std::string cutPath = zmotest::TestFolder() + "/cut.jpg";
    WriteFileBytes(cutPath, whole.substr(0, 200));

    WriteFileBytes(zmotest::TestFolder() + "/empty.jpg", "");

    // Taken after the files are written, so the comparison covers the loads alone.
    const std::size_t before = OpenDescriptors();
    EXPECT_FALSE(LoadJpegToDib(bmpPath));
    EXPECT_FALSE(LoadJpegToDib(noisePath));
    EXPECT_FALSE(LoadJpegToDib(zmotest::TestFolder() + "/missing.jpg"));
    EXPECT_FALSE(LoadJpegToDib(zmotest::TestFolder() + "/empty.jpg"));
    // A stream cut short is finished with the library's warning; either way the file is closed.
    win::GlobalMemory cut = LoadJpegToDib(cutPath);
    EXPECT_EQ(OpenDescriptors(), before);
}

// The frame header's height and width replaced, as a crafted file claims them with a few hundred bytes.
std::string WithClaimedSize(const std::string& path, unsigned width, unsigned height)
{
    std::string bytes = ReadFileBytes(path);
    // Skips the two-byte start marker. Each segment then has a two-byte marker and a big-endian
    // length that includes itself but not the marker, hence the step of 2 plus length. The walk
    // stops at a baseline (C0) or progressive (C2) frame header.
    std::size_t at = 2;
    while (at + 9 < bytes.size() && !(bytes[at] == '\xFF' && (bytes[at + 1] == '\xC0' || bytes[at + 1] == '\xC2')))
        at += 2 + ((std::uint8_t(bytes[at + 2]) << 8) | std::uint8_t(bytes[at + 3]));
    EXPECT_LT(at + 9, bytes.size()) << "no frame header";
    // After marker, length and one precision byte come height and width, high byte first: 60000 is
    // 0xEA60 and is written as EA, 60.
    bytes[at + 5] = char(height >> 8);
    bytes[at + 6] = char(height & 0xFF);
    bytes[at + 7] = char(width >> 8);
    bytes[at + 8] = char(width & 0xFF);
    const std::string crafted = path + ".claim.jpg";
    WriteFileBytes(crafted, bytes);
    return crafted;
}

// Picks a standard scan script to suit the picture's components, so grey and colour files get
// different scans.
void Progressive(jpeg_compress_struct& encoder)
{
    jpeg_simple_progression(&encoder);
}

TEST(LoadJpegToDib, SizesBeyondTheCapAreRefusedBeforeDecoding)
{
    const std::string grey = WriteJpeg("grey.jpg", 16, 16, true, GreyHalves(16));
    const std::string colour = WriteJpeg(
        "colour.jpg", 16, 16, false,
        [](int x, int) {
            return std::vector<JSAMPLE> { JSAMPLE(x * 16), 0, 200 };
        },
        Progressive);
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        { "grey, 60000 x 60000", WithClaimedSize(grey, 60000, 60000) },
        { "grey, one row past the cap", WithClaimedSize(grey, 8192, 4097) },
        { "progressive colour, 65535 x 65535", WithClaimedSize(colour, 65535, 65535) },
    };
    // The callback returns 1 for a loaded picture and 0 for a refused one.
    for (const auto& c : cases)
        EXPECT_EQ(zmotest::RunWithBoundedMemory([&] { return LoadJpegToDib(c.path) ? 1 : 0; }), 0) << c.what;
    // The unaltered files still load, so being progressive or grey is not what gets a file
    // refused.
    EXPECT_TRUE(LoadJpegToDib(grey));
    EXPECT_TRUE(LoadJpegToDib(colour));
}

// One grey component in 127 scans: the DC, then each of the 63 coefficients in two steps of approximation.
std::vector<jpeg_scan_info> ManyScans()
{
    std::vector<jpeg_scan_info> script(1, jpeg_scan_info { 1, { 0 }, 0, 0, 0, 0 });
    // The last two numbers are the previous and the current bit position: 0, 1 sends the
    // coefficient without its lowest bit.
    for (int k = 1; k < 64; ++k)
        script.push_back(jpeg_scan_info { 1, { 0 }, k, k, 0, 1 });
    // 1, 0 adds that last bit, so these scans must follow the first 63. In all 1 + 63 + 63 = 127.
    for (int k = 1; k < 64; ++k)
        script.push_back(jpeg_scan_info { 1, { 0 }, k, k, 1, 0 });
    return script;
}

TEST(LoadJpegToDib, ProgressivePicturesOfFewScansAreReadAndOfHundredsRefused)
{
    const std::string few = WriteJpeg("few.jpg", 24, 16, true, GreyHalves(16), Progressive);
    win::GlobalMemory read = LoadJpegToDib(few);
    ASSERT_TRUE(read);
    EXPECT_EQ(zmotest::HeaderOf(read).biWidth, 24);
    // The encoder keeps a pointer into this vector, so it has to live until the picture is
    // compressed.
    const std::vector<jpeg_scan_info> script = ManyScans();
    const std::string many = WriteJpeg("many.jpg", 24, 16, true, GreyHalves(16), [&](jpeg_compress_struct& encoder) {
        encoder.scan_info = script.data();
        encoder.num_scans = int(script.size());
    });
    // The picture is as small as the accepted one; it is the number of scans that counts, since
    // each means another pass over the coefficients.
    EXPECT_FALSE(LoadJpegToDib(many));
}

} // namespace
