#include "win/painting/CBitmap.h"

#include "win/painting/DibLimits.h"
#include "win/text/Cp932.h"

#include <QImage>
#include <QString>

#include <climits>
#include <new>

namespace win {
namespace {

// As the platform's calls do, a bitmap that cannot be had fails its creation instead of ending the program: one
// past the largest picture is refused before anything is allocated, and an allocation that fails is a failure.
bool IsWithinBitmapLimit(int width, int height)
{
    return std::uint64_t(width) * std::uint64_t(height) <= kMaxDibPixels;
}

} // namespace

CBitmap::CBitmap()
    : CGdiObject(CGdiObject::Kind::Bitmap)
{
}

void CBitmap::Reset()
{
    m_width = m_height = m_bitsPerPixel = m_stride = 0;
    m_topDown = true;
    m_dib = false;
    m_image = Image();
    m_bytes.clear();
    m_colorTable.clear();
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    if (width <= 0 || height <= 0 || !IsWithinBitmapLimit(width, height))
        return FALSE;
    Reset();
    try {
        m_image = Image(width, height, RGB(0, 0, 0));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_width = width;
    m_height = height;
    m_bitsPerPixel = 32;
    m_stride = width * 4;
    MarkCreated(true);
    return TRUE;
}

BOOL CBitmap::CreateDIBSection(int width, int height, int bitsPerPixel, const std::vector<COLORREF>& colorTable)
{
    if (width <= 0 || height == 0)
        return FALSE;
    if (bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 && bitsPerPixel != 32)
        return FALSE;
    if (height == INT_MIN || !IsWithinBitmapLimit(width, height < 0 ? -height : height))
        return FALSE;
    Reset();
    m_width = width;
    m_height = height < 0 ? -height : height;
    m_topDown = height < 0;
    m_bitsPerPixel = bitsPerPixel;
    m_dib = true;
    m_stride = ((width * bitsPerPixel + 31) / 32) * 4;
    try {
        if (bitsPerPixel == 32)
            m_image = Image(width, m_height, RGB(0, 0, 0));
        else
            m_bytes.assign(std::size_t(m_stride) * std::size_t(m_height), 0);
    } catch (const std::bad_alloc&) {
        Reset();
        return FALSE;
    }
    if (bitsPerPixel == 8) {
        m_colorTable = colorTable;
        m_colorTable.resize(256, RGB(0, 0, 0));
    }
    MarkCreated(true);
    return TRUE;
}

BOOL CBitmap::DeleteObject()
{
    Reset();
    return CGdiObject::DeleteObject();
}

std::uint8_t* CBitmap::GetRow(int y)
{
    if (y < 0 || y >= m_height || m_bitsPerPixel == 1)
        return nullptr;
    if (m_bitsPerPixel == 32)
        return reinterpret_cast<std::uint8_t*>(m_image.Bits() + std::size_t(y) * m_width);
    return m_bytes.data() + std::size_t(y) * m_stride;
}

const std::uint8_t* CBitmap::GetRow(int y) const
{
    return const_cast<CBitmap*>(this)->GetRow(y);
}

COLORREF CBitmap::GetPixel(int x, int y) const
{
    if (HoldsImage())
        return m_image.GetPixel(x, y);
    const std::uint8_t* row = GetRow(y);
    if (row == nullptr || x < 0 || x >= m_width)
        return CLR_INVALID;
    switch (m_bitsPerPixel) {
    case 8:
        return m_colorTable[row[x]];
    case 16: {
        const unsigned word = row[2 * x] | (row[2 * x + 1] << 8);
        return RGB((word >> 8) & 0xF8, (word >> 3) & 0xFC, (word << 3) & 0xF8);
    }
    case 24:
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    default:
        return m_image.GetPixel(x, y);
    }
}

bool CBitmap::SavePng(const std::string& path) const
{
    if (m_width <= 0 || m_height <= 0)
        return false;
    if (m_bitsPerPixel == 32)
        return m_image.SavePng(path);
    QImage copy(m_width, m_height, QImage::Format_RGB32);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const COLORREF c = GetPixel(x, y);
            copy.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return copy.save(QString::fromUtf8(Cp932ToUtf8(path)), "PNG");
}

} // namespace win
