#pragma once
// The value types of the anti-aliased vector drawing: float points and
// rectangles, ARGB colours and the modes of a graphics object.

#include "win/kernel/WinTypes.h"

#include <cstdint>

namespace win {

// 0xAARRGGBB.
using ArgbColor = std::uint32_t;

// A COLORREF (0x00BBGGRR) with the given opacity.
constexpr ArgbColor ArgbFromColorRef(COLORREF color, BYTE alpha = 255)
{
    return (ArgbColor(alpha) << 24) | (ArgbColor(color & 0xFF) << 16) | (ArgbColor(color & 0xFF00))
        | ArgbColor((color >> 16) & 0xFF);
}

struct PointF {
    float x = 0;
    float y = 0;
};

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

enum class SmoothingMode { None, AntiAlias };
// None: a coordinate names a pixel's centre; Half: its top-left corner.
enum class PixelOffsetMode { None, Half };
enum class TextRenderingHint { SystemDefault, AntiAlias };
enum class StringAlignment { Near, Center, Far };

} // namespace win
