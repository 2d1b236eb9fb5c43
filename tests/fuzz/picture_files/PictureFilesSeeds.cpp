/*
 * Produces the BMP and JPEG seeds. Plain bitmaps go through the program's own DIB writer into the
 * work folder and are copied from there, while the run-length bitmap is put together byte by byte
 * and the JPEGs come from the encoder in memory.
 */
#include "support/FuzzEnvironment.h"
#include "support/SeedWriters.h"
#include "ui/controls/Dib.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Last: the compressor's header defines TRUE and FALSE.
#include "support/JpegBytes.h"

namespace zmofuzz {
namespace {

void WriteBitmap(const SeedFolder& seeds, const std::string& name, int width, int height, int bitCount)
{
    win::GlobalMemory dib = CreateDibWithPalette(width, height, bitCount, nullptr, nullptr);
    const std::string path = WorkFolder() + "/" + name;
    // A bitmap that could not be created or written is left out of the seeds without an error.
    if (dib && WriteDibFile(path, dib))
        seeds.CopyFile(name, path);
}

// A small grey ramp, progressive or not.
void WriteJpeg(const SeedFolder& seeds, const std::string& name, bool progressive)
{
    constexpr int kSide = 16;
    // The largest sample is (15 + 15) * 8 = 240, so the ramp fits 8 bits without wrapping.
    const auto ramp = [](int x, int y) { return std::vector<JSAMPLE> { JSAMPLE((x + y) * 8) }; };
    const auto progression = [](jpeg_compress_struct& encoder) { jpeg_simple_progression(&encoder); };
    seeds.Write(name,
        zmotest::JpegBytes(kSide, kSide, true, ramp, progressive ? zmotest::JpegEncoderSetup(progression) : nullptr));
}

void PutLittleEndian(std::string& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
}

// A 4 x 2 picture of two colours in 8-bit run-length form.
std::string RunLengthBitmap()
{
    // Four pixels of colour 1, end of line, four pixels of colour 0, end of bitmap. The length is
    // explicit because the data holds zero bytes.
    const std::string runs = std::string("\x04\x01\x00\x00\x04\x00\x00\x01", 8);
    // File header, info header and two palette entries: 62 bytes, which is also the offset of the
    // pixel data.
    constexpr std::uint32_t kHeaders = 14 + 40 + 2 * 4;
    std::string bytes = "BM";
    PutLittleEndian(bytes, kHeaders + std::uint32_t(runs.size()), 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, kHeaders, 4);
    for (const auto& [value, count] : { std::pair<std::uint32_t, int> { 40, 4 }, { 4, 4 }, { 2, 4 }, { 1, 2 },
             { 8, 2 }, { 1, 4 }, { std::uint32_t(runs.size()), 4 }, { 2835, 4 }, { 2835, 4 }, { 2, 4 }, { 0, 4 } })
        PutLittleEndian(bytes, value, count);
    PutLittleEndian(bytes, 0x000000, 4);
    PutLittleEndian(bytes, 0xFFFFFF, 4);
    return bytes + runs;
}

} // namespace

void WritePictureFilesSeeds(const SeedFolder& seeds)
{
    // The widths leave each row short of a 4-byte boundary: 9 pixels at 1 bit need 2 bytes, padded
    // to 4.
    WriteBitmap(seeds, "mono.bmp", 9, 3, 1);
    WriteBitmap(seeds, "sixteen.bmp", 5, 4, 4);
    WriteBitmap(seeds, "palette.bmp", 7, 2, 8);
    WriteBitmap(seeds, "true.bmp", 3, 3, 24);
    seeds.Write("runs.bmp", RunLengthBitmap());
    WriteJpeg(seeds, "grey.jpg", false);
    WriteJpeg(seeds, "progressive.jpg", true);
}

} // namespace zmofuzz
