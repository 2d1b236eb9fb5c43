/*
 * Keeps an image as rows of opaque 0xAARRGGBB words and converts from and to COLORREF as pixels
 * are written and read. Reads and writes outside the image are harmless: GetPixel reports
 * CLR_INVALID, SetPixel does nothing and Fill cuts its rectangle to the image.
 */
#include "win/painting/Image.h"

#include "win/text/Cp932.h"

#include <QImage>
#include <QString>

#include <algorithm>

namespace win {
namespace {

std::uint32_t ToArgb(COLORREF color)
{
    // Red and blue change places and the alpha is set to full: 0x00332211 becomes 0xFF112233.
    return 0xFF000000u | (std::uint32_t(GetRValue(color)) << 16) | (std::uint32_t(GetGValue(color)) << 8)
        | GetBValue(color);
}

COLORREF FromArgb(std::uint32_t argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

} // namespace

Image::Image(int width, int height, COLORREF fill)
    : m_width(width > 0 ? width : 0)
    , m_height(height > 0 ? height : 0)
    , m_pixels(std::size_t(m_width) * std::size_t(m_height), ToArgb(fill))
{
}

COLORREF Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return CLR_INVALID;
    return FromArgb(m_pixels[std::size_t(y) * m_width + x]);
}

void Image::SetPixel(int x, int y, COLORREF color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[std::size_t(y) * m_width + x] = ToArgb(color);
}

void Image::Fill(COLORREF color)
{
    std::fill(m_pixels.begin(), m_pixels.end(), ToArgb(color));
}

void Image::Fill(const RECT& area, COLORREF color)
{
    // Clamping right from left upwards makes a reversed rectangle empty: left 5 and right 2 give 5
    // and 5.
    const int left = std::clamp<int>(area.left, 0, m_width);
    const int right = std::clamp<int>(area.right, left, m_width);
    const int top = std::clamp<int>(area.top, 0, m_height);
    const int bottom = std::clamp<int>(area.bottom, top, m_height);
    const std::uint32_t argb = ToArgb(color);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = m_pixels.data() + std::size_t(y) * m_width;
        std::fill(row + left, row + right, argb);
    }
}

bool Image::SavePng(const std::string& path) const
{
    if (IsEmpty())
        return false;
    // The QImage borrows the pixels without copying them, and its format ignores the alpha byte.
    const QImage view(
        reinterpret_cast<const uchar*>(m_pixels.data()), m_width, m_height, m_width * 4, QImage::Format_RGB32);
    return view.save(QString::fromUtf8(Cp932ToUtf8(path)), "PNG");
}

} // namespace win
