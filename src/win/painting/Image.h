#pragma once
// A 32-bit image in memory: the surface that memory drawing contexts draw on,
// the backing store of windows, and what tests read pixels from.

#include "win/kernel/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win {

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class Image {
public:
    Image() = default;
    Image(int width, int height, COLORREF fill = RGB(255, 255, 255));

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }

    // CLR_INVALID outside the image.
    COLORREF GetPixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF color);
    void Fill(COLORREF color);
    // The part of the rectangle inside the image.
    void Fill(const RECT& area, COLORREF color);

    // Rows from the top, one 0xAARRGGBB word a pixel, Width() words a row.
    std::uint32_t* Bits() { return m_pixels.data(); }
    const std::uint32_t* Bits() const { return m_pixels.data(); }

    bool SavePng(const std::string& path) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
};

} // namespace win
