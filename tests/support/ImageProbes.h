#pragma once
// Probes of rendered images shared by the drawing tests.

#include "win/painting/Image.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zmotest {

// Bounding box of the pixels of rows top..bottom-1 that differ from the
// background; bottom -1 means the image's height.
inline RECT InkBox(const win::Image& image, COLORREF background = RGB(255, 255, 255), int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.Height();
    RECT box { image.Width(), image.Height(), -1, -1 };
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.GetPixel(x, y) != background) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

inline int CountOfColour(const win::Image& image, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            count += image.GetPixel(x, y) == colour ? 1 : 0;
    return count;
}

// The pixels of the first image whose colour the second, as large or larger, does not share.
inline std::vector<POINT> DifferingPoints(const win::Image& a, const win::Image& b)
{
    std::vector<POINT> points;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y))
                points.push_back(POINT { x, y });
    return points;
}

inline int DifferingPixels(const win::Image& a, const win::Image& b)
{
    return static_cast<int>(DifferingPoints(a, b).size());
}

// The pixels of the area (edges included) whose colours, alpha aside, the two images do not share.
inline int DifferingPixelsIn(const win::Image& a, const win::Image& b, const RECT& area)
{
    int differing = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x)
            differing += (a.GetPixel(x, y) & 0xFFFFFF) != (b.GetPixel(x, y) & 0xFFFFFF) ? 1 : 0;
    return differing;
}

// The first pixel where the image differs from a 24-bit packed DIB drawn at its top-left corner, "" when none does.
inline std::string BitmapMismatch(const win::Image& image, const BYTE* dib)
{
    LONG width = 0;
    LONG height = 0;
    WORD bits = 0;
    std::memcpy(&width, dib + 4, sizeof width);
    std::memcpy(&height, dib + 8, sizeof height);
    std::memcpy(&bits, dib + 14, sizeof bits);
    if (bits != 24 || height <= 0)
        return "not a 24-bit bottom-up DIB";
    if (image.Width() < width || image.Height() < height)
        return "shown " + std::to_string(image.Width()) + " x " + std::to_string(image.Height()) + ", smaller than "
            + std::to_string(width) + " x " + std::to_string(height);
    const LONG stride = (width * 3 + 3) & ~3L;
    const BYTE* rows = dib + 40;
    for (LONG y = 0; y < height; ++y) {
        for (LONG x = 0; x < width; ++x) {
            const BYTE* p = rows + (height - 1 - y) * stride + x * 3;
            if (image.GetPixel(int(x), int(y)) != RGB(p[2], p[1], p[0]))
                return "differs at " + std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

} // namespace zmotest
