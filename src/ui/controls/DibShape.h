#pragma once
// What the header of a packed DIB says about the block, computed in 64 bits,
// with the refusals that keep readers inside the block.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>

struct DibShape {
    bool core = false;
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitCount = 0;
    DWORD compression = 0;
    std::uint64_t headerSize = 0;
    std::uint64_t colorCount = 0;
    std::uint64_t tableSize = 0;
    std::uint64_t rowBytes = 0;
    // Row bytes times height.
    std::uint64_t imageSize = 0;
    // What the pixels take in the block: the image size, or the header's field for run-length encoded rows.
    std::uint64_t pixelBytes = 0;
    std::uint64_t PixelOffset() const { return headerSize + tableSize; }
};

constexpr std::uint64_t kMaxDibColors = 256;

// ((width x bit count + 31) / 32) x 4.
std::uint64_t DibRowBytes(std::int64_t width, int bitCount);
// 2, 16 or 256 for 1, 4 or 8 bits, 0 otherwise.
std::uint64_t DefaultDibColors(int bitCount);

// RLE8 rows of 8 bits or RLE4 rows of 4 bits.
bool IsRunLengthEncoded(DWORD compression, int bitCount);

// False when the bytes hold no whole header, the size is 0 or below or above the picture cap, more than 256
// colours are counted, or the header, colour table and pixels do not fit in the bytes.
bool ReadDibShape(const BYTE* bytes, std::size_t size, DibShape& shape);
