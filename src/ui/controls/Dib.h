#pragma once
// Packed device-independent bitmaps: a header (information or core header),
// its colour table and the pixel rows from the bottom up, each padded to 4
// bytes, in one movable memory block that the receiver owns. Creating them,
// BMP files, palettes from them, device bitmaps from them, and painting.
// Palettes and bitmaps returned belong to the caller.

#include "win/painting/DibTypes.h"
#include "win/system/GlobalMemory.h"

#include <cstddef>
#include <memory>
#include <string>

namespace win {
class CBitmap;
class CDC;
class CPalette;
} // namespace win

// A packed DIB that the program carries built in (a bitmap resource): its
// bytes, without a file header.
struct DibResource {
    const BYTE* bytes = nullptr;
    std::size_t size = 0;
};

// Zero-filled, with an information header; the bit count becomes 1, 4, 8 or 24 (above 24: 4).
win::GlobalMemory CreateDib(int width, int height, int bitCount);
// The colour table from the palette, or from the default palette of the bit count; the pixels copied from the
// data (image-size bytes) or 0.
win::GlobalMemory CreateDibWithPalette(
    int width, int height, int bitCount, win::CPalette* palette = nullptr, const void* pixels = nullptr);
// The default palettes of 1, 4 and 8 bits; none for other bit counts.
std::unique_ptr<win::CPalette> CreateDefaultPalette(int bitCount);
BOOL SetDibPalette(win::GlobalMemory& dib, win::CPalette* palette);
// None when the DIB has no colour table.
std::unique_ptr<win::CPalette> CreatePaletteFromDib(const win::GlobalMemory& dib);
// A black-and-white 1-bit DIB becomes a monochrome bitmap, any other a colour one.
std::unique_ptr<win::CBitmap> DibToBitmap(const win::GlobalMemory& dib, win::CPalette* palette = nullptr);

// A BMP file with an information header, its run-length encoded pixels expanded.
win::GlobalMemory ReadDibFile(const std::string& path);
// 1 only when every byte was written.
BOOL WriteDibFile(const std::string& path, win::GlobalMemory& dib);
// The whole file without its file header; the pixels must follow the colour table.
win::GlobalMemory LoadDibFromFile(const std::string& path);

// One to one when the rectangles have the same size, else stretched; the source rectangle counts from the
// picture's top. The result of the drawing call (0 for a DIB that is none or cannot be drawn).
int PaintDib(win::CDC* dc, const RECT* destination, const win::GlobalMemory& dib, const RECT* source,
    win::CPalette* palette = nullptr);
int PaintDib(win::CDC* dc, const RECT* destination, const DibResource& dib, const RECT* source,
    win::CPalette* palette = nullptr);
// The whole picture one to one with its top-left corner at the point; 0 for no picture.
int PaintWholeDib(win::CDC* dc, POINT topLeft, const DibResource& dib);
// Fills the palette object from the DIB's colours; 0 without colours.
BOOL CreateDibPalette(const win::GlobalMemory& dib, win::CPalette* palette);
BOOL CreateDibPalette(const DibResource& dib, win::CPalette* palette);
// From either header kind.
DWORD DibWidth(const void* header);
DWORD DibHeight(const void* header);

// A device bitmap scaled with the stretch mode and raster operation; no source rectangle means the whole bitmap.
BOOL StretchBitmap(win::CDC* dc, win::CBitmap* bitmap, win::CPalette* palette, const RECT* destination,
    const RECT* source, int mode, DWORD rop, BOOL foreground);

void FreeDib(win::GlobalMemory& dib);
