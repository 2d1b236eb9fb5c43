#pragma once
// Reading and writing the pixels of packed DIBs: the header and colour table
// of either header kind, uncompressed rows of 1 to 32 bits and run-length
// encoded rows of 4 and 8 bits, to and from 32-bit images.

#include "win/painting/DibTypes.h"
#include "win/painting/Image.h"

#include <cstddef>
#include <vector>

namespace win {

struct DibLayout {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    // The header's bytes, then the colour table's.
    std::size_t headerSize = 0;
    std::size_t tableSize = 0;
    std::size_t rowBytes = 0;
    // The bytes of the pixels: computed, or the header's field for run-length encoded rows.
    std::size_t imageSize = 0;
    std::vector<COLORREF> colors;
};

// False for a header this layer cannot draw (unknown size, bit count or compression, no positive size).
bool ReadDibLayout(const void* info, DibLayout& layout);

// rows: how many rows the bits hold, from the DIB's bottom row; the image is that many rows high, top first.
// False above the picture cap: a few run-length bytes can claim any size.
bool DecodeDibRows(const DibLayout& layout, const void* bits, int rows, Image& image);

// Rows of the image, bottom first from row startScan, at the bit count; colours of 8 bits or fewer become the
// nearest entry of the table.
void EncodeDibRows(
    const Image& image, int bitCount, const std::vector<COLORREF>& table, int startScan, int rows, void* bits);

} // namespace win
