#include "win/painting/PixelSurface_p.h"

#include "win/painting/GdiTypes.h"
#include "win/painting/Image.h"

#include <cstdlib>
#include <numeric>

namespace win {
namespace {

std::uint32_t ToRgbWord(COLORREF color)
{
    return (std::uint32_t(GetRValue(color)) << 16) | (std::uint32_t(GetGValue(color)) << 8) | GetBValue(color);
}

COLORREF FromRgbWord(std::uint32_t word)
{
    return RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
}

} // namespace

PixelSurface::PixelSurface(std::uint8_t* bits, std::ptrdiff_t stride, int bytesPerPixel, int width, int height)
    : m_bits(bits)
    , m_stride(stride)
    , m_bytesPerPixel(bytesPerPixel)
    , m_width(width)
    , m_height(height)
{
}

// A mix is a truth table of pen and destination bits: bit (2 * pen + destination) of (code - 1).
std::uint32_t PixelSurface::Mix(int rop2, std::uint32_t pen, std::uint32_t destination)
{
    const unsigned table = static_cast<unsigned>(rop2 - 1) & 0x0F;
    std::uint32_t result = 0;
    if (table & 8)
        result |= pen & destination;
    if (table & 4)
        result |= pen & ~destination;
    if (table & 2)
        result |= ~pen & destination;
    if (table & 1)
        result |= ~pen & ~destination;
    return result & 0xFFFFFF;
}

bool PixelSurface::Visible(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return false;
    if (m_clip == nullptr)
        return true;
    for (const RECT& r : *m_clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return true;
    return false;
}

void PixelSurface::Plot(int x, int y, COLORREF color, int rop2)
{
    if (m_bits == nullptr || rop2 == R2_NOP || !Visible(x, y))
        return;
    std::uint8_t* p = m_bits + y * m_stride + std::ptrdiff_t(x) * m_bytesPerPixel;
    if (m_bytesPerPixel == 4) {
        auto* word = reinterpret_cast<std::uint32_t*>(p);
        *word = 0xFF000000u | Mix(rop2, ToRgbWord(color), *word & 0xFFFFFF);
    } else {
        const std::uint32_t old = (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        const std::uint32_t mixed = Mix(rop2, ToRgbWord(color), old);
        p[0] = mixed & 0xFF;
        p[1] = (mixed >> 8) & 0xFF;
        p[2] = (mixed >> 16) & 0xFF;
    }
}

COLORREF PixelSurface::Get(int x, int y) const
{
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    const std::uint8_t* p = m_bits + y * m_stride + std::ptrdiff_t(x) * m_bytesPerPixel;
    if (m_bytesPerPixel == 4)
        return FromRgbWord(*reinterpret_cast<const std::uint32_t*>(p));
    return RGB(p[2], p[1], p[0]);
}

bool PixelSurface::PatternOn(const std::vector<int>& pattern, int step, int period) const
{
    int position = step % period;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (position < pattern[i])
            return i % 2 == 0;
        position -= pattern[i];
    }
    return true;
}

void PixelSurface::Line(
    POINT from, POINT to, COLORREF color, COLORREF gapColor, int rop2, const std::vector<int>& pattern, int& step)
{
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    const int sx = to.x > from.x ? 1 : -1;
    const int sy = to.y > from.y ? 1 : -1;
    const int period = std::accumulate(pattern.begin(), pattern.end(), 0);
    const int count = dx > dy ? dx : dy;
    int x = from.x;
    int y = from.y;
    int error = (dx > dy ? dx : -dy) / 2;
    for (int i = 0; i < count; ++i, ++step) {
        const bool on = period <= 0 || PatternOn(pattern, step, period);
        if (on)
            Plot(x, y, color, rop2);
        else if (gapColor != CLR_INVALID)
            Plot(x, y, gapColor, rop2);
        const int e = error;
        if (e > -dx) {
            error -= dy;
            x += sx;
        }
        if (e < dy) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace win
