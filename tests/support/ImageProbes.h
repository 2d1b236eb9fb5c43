#pragma once
// Probes of rendered images shared by the drawing tests.

#include "win/painting/Image.h"

#include <algorithm>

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

} // namespace zmotest
