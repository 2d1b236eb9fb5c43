#pragma once
// Packed DIBs and BMP files built byte by byte in the tests, from the layout
// of their headers: header, colour table, rows bottom first.

#include "win/kernel/WinTypes.h"
#include "win/painting/DibTypes.h"
#include "win/system/GlobalMemory.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace zmotest {

using Bytes = std::vector<std::uint8_t>;

inline void PutWord(Bytes& out, unsigned value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

inline void PutDword(Bytes& out, std::uint32_t value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// A 40-byte information header.
inline Bytes InfoHeader(int width, int height, int bitCount, std::uint32_t compression = 0, std::uint32_t imageSize = 0,
    std::uint32_t colorsUsed = 0)
{
    Bytes out;
    PutDword(out, 40);
    PutDword(out, std::uint32_t(width));
    PutDword(out, std::uint32_t(height));
    PutWord(out, 1);
    PutWord(out, unsigned(bitCount));
    PutDword(out, compression);
    PutDword(out, imageSize);
    PutDword(out, 2835);
    PutDword(out, 2835);
    PutDword(out, colorsUsed);
    PutDword(out, 0);
    return out;
}

// A 12-byte core header.
inline Bytes CoreHeader(int width, int height, int bitCount)
{
    Bytes out;
    PutDword(out, 12);
    PutWord(out, unsigned(width));
    PutWord(out, unsigned(height));
    PutWord(out, 1);
    PutWord(out, unsigned(bitCount));
    return out;
}

// Colour table entries: blue, green, red and a reserved 0 (or no reserved byte after a core header).
inline Bytes ColorTable(const std::vector<COLORREF>& colors, bool core = false)
{
    Bytes out;
    for (COLORREF c : colors) {
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        if (!core)
            out.push_back(0);
    }
    return out;
}

inline Bytes Joined(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The 14-byte file header of a BMP file.
inline Bytes FileHeader(std::uint32_t fileSize, std::uint32_t pixelOffset, const char* type = "BM")
{
    Bytes out { std::uint8_t(type[0]), std::uint8_t(type[1]) };
    PutDword(out, fileSize);
    PutWord(out, 0);
    PutWord(out, 0);
    PutDword(out, pixelOffset);
    return out;
}

// A BMP file of the packed DIB whose pixels start at pixelOffset bytes into the DIB.
inline std::string BmpFile(const Bytes& dib, std::uint32_t pixelOffset)
{
    const Bytes file = Joined({ FileHeader(std::uint32_t(dib.size() + 14), pixelOffset + 14), dib });
    return std::string(file.begin(), file.end());
}

// The information header of a packed DIB in a block.
inline BITMAPINFOHEADER HeaderOf(const win::GlobalMemory& dib)
{
    BITMAPINFOHEADER header;
    std::memcpy(&header, dib.Data(), sizeof header);
    return header;
}

// An entry of the colour table behind a 40-byte header.
inline COLORREF TableEntry(const win::GlobalMemory& dib, int index)
{
    const BYTE* entry = dib.Data() + 40 + 4 * index;
    return RGB(entry[2], entry[1], entry[0]);
}

} // namespace zmotest
