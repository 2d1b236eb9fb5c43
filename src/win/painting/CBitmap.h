#pragma once
// A bitmap that a memory drawing context draws on: a device bitmap (32 bits a
// pixel), or a device-independent section of 8, 16, 24 or 32 bits a pixel
// whose bytes the program reads and writes. Rows are always held from the top.

#include "win/painting/CGdiObject.h"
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
    BOOL DeleteObject() override;

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    SIZE GetBitmapDimension() const { return SIZE { m_width, m_height }; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    bool IsTopDown() const { return m_topDown; }
    bool IsDibSection() const { return m_dib; }
    // Bytes of one row, 4-byte aligned.
    int GetStride() const { return m_stride; }
    std::uint8_t* GetRow(int y);
    const std::uint8_t* GetRow(int y) const;
    const std::vector<COLORREF>& GetColorTable() const { return m_colorTable; }

    // The pixel as RGB; CLR_INVALID outside.
    COLORREF GetPixel(int x, int y) const;
    bool SavePng(const std::string& path) const;

    // 32-bit bitmaps keep their pixels in an image (null for other depths).
    Image* GetImage() { return m_bitsPerPixel == 32 ? &m_image : nullptr; }
    const Image* GetImage() const { return m_bitsPerPixel == 32 ? &m_image : nullptr; }

private:
    void Reset();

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
