#pragma once
// A bitmap that a memory drawing context draws on: a device bitmap (32 bits a
// pixel), a monochrome bitmap (1 bit: black or white), or a device-independent
// section of 8, 16, 24 or 32 bits a pixel whose bytes the program reads and
// writes. Rows are always held from the top.

#include "win/painting/CGdiObject.h"
#include "win/painting/DibTypes.h"
#include "win/painting/Image.h"

#include <cstdint>
#include <vector>

namespace win {

class CDC;

class CBitmap : public CGdiObject {
public:
    CBitmap();

    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A negative height asks for a top-down section; the rows are held from the top either way.
    BOOL CreateDIBSection(int width, int height, int bitsPerPixel, const std::vector<COLORREF>& colorTable = {});
    // A monochrome bitmap (one plane of 1 bit) from rows of 16-bit multiples, top row first; a set bit is white.
    // Without bits every pixel is black.
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A device bitmap of the header's size; with CBM_INIT its pixels are the DIB's (see CDC::SetDIBitsToDevice).
    BOOL CreateDIBitmap(
        CDC* dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info, UINT usage);
    BOOL DeleteObject() override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    SIZE GetBitmapDimension() const { return SIZE { m_width, m_height }; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    bool IsTopDown() const { return m_topDown; }
    bool IsDibSection() const { return m_dib; }
    // Bytes of one row, 4-byte aligned (2-byte aligned for monochrome bitmaps).
    int GetStride() const { return m_stride; }
    // Null for monochrome bitmaps, whose pixels are read with GetPixel.
    std::uint8_t* GetRow(int y);
    const std::uint8_t* GetRow(int y) const;
    const std::vector<COLORREF>& GetColorTable() const { return m_colorTable; }

    // The pixel as RGB; CLR_INVALID outside.
    COLORREF GetPixel(int x, int y) const;
    bool SavePng(const std::string& path) const;

    // 32-bit and monochrome bitmaps keep their pixels in an image (null for other depths).
    Image* GetImage() { return HoldsImage() ? &m_image : nullptr; }
    const Image* GetImage() const { return HoldsImage() ? &m_image : nullptr; }

private:
    void Reset();
    bool HoldsImage() const { return m_bitsPerPixel == 32 || m_bitsPerPixel == 1; }

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    int m_stride = 0;
    bool m_topDown = true;
    bool m_dib = false;
    Image m_image;
    std::vector<std::uint8_t> m_bytes;
    std::vector<COLORREF> m_colorTable;
};

} // namespace win
