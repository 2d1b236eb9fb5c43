#include "win/painting/CBitmap.h"

#include "win/painting/DibLimits.h"
#include "win/painting/DibPixels_p.h"

#include <algorithm>
#include <cstdint>

namespace win {

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (width <= 0 || height <= 0 || planes != 1 || bitsPerPixel != 1
        || std::uint64_t(width) * std::uint64_t(height) > kMaxDibPixels)
        return FALSE;
    Reset();
    m_width = width;
    m_height = height;
    m_bitsPerPixel = 1;
    m_stride = ((width + 15) / 16) * 2;
    m_image = Image(width, height, RGB(0, 0, 0));
    if (bits != nullptr) {
        const auto* rows = static_cast<const std::uint8_t*>(bits);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if ((rows[std::size_t(y) * m_stride + x / 8] >> (7 - x % 8)) & 1)
                    m_image.SetPixel(x, y, RGB(255, 255, 255));
    }
    MarkCreated(true);
    return TRUE;
}

BOOL CBitmap::CreateDIBitmap(
    CDC* dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits, const BITMAPINFO* info, UINT usage)
{
    DibLayout size;
    // Without CBM_INIT no pixels vouch for the header's size: it alone would set the allocation.
    if (!ReadDibLayout(header, size) || std::uint64_t(size.width) * std::uint64_t(size.height) > kMaxDibPixels)
        return FALSE;
    Image pixels;
    if ((init & CBM_INIT) != 0) {
        DibLayout layout;
        if (usage != DIB_RGB_COLORS || !ReadDibLayout(info, layout)
            || !DecodeDibRows(layout, bits, layout.height, pixels))
            return FALSE;
    }
    if (!CreateCompatibleBitmap(dc, size.width, size.height))
        return FALSE;
    if (!pixels.IsEmpty()) {
        for (int y = 0; y < std::min(size.height, pixels.Height()); ++y)
            for (int x = 0; x < std::min(size.width, pixels.Width()); ++x)
                m_image.SetPixel(x, y, pixels.GetPixel(x, y));
    }
    return TRUE;
}

} // namespace win
