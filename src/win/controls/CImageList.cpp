#include "win/controls/CImageList.h"

#include "win/painting/CBitmap.h"
#include "win/painting/CDC.h"

namespace win {

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int)
{
    if (cx <= 0 || cy <= 0)
        return FALSE;
    m_cx = cx;
    m_cy = cy;
    m_masked = (flags & ILC_MASK) != 0;
    m_images.clear();
    m_images.reserve(std::size_t(initial > 0 ? initial : 0));
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    const BOOL created = IsCreated();
    m_cx = m_cy = 0;
    m_images.clear();
    return created;
}

int CImageList::Add(const CBitmap* bitmap, COLORREF mask)
{
    if (!IsCreated() || bitmap == nullptr || bitmap->GetWidth() < m_cx || bitmap->GetHeight() < m_cy)
        return -1;
    const int first = GetImageCount();
    for (int left = 0; left + m_cx <= bitmap->GetWidth(); left += m_cx) {
        std::vector<COLORREF> pixels(std::size_t(m_cx * m_cy));
        for (int y = 0; y < m_cy; ++y) {
            for (int x = 0; x < m_cx; ++x) {
                const COLORREF pixel = bitmap->GetPixel(left + x, y);
                pixels[std::size_t(y * m_cx + x)] = m_masked && pixel == mask ? CLR_NONE : pixel;
            }
        }
        m_images.push_back(std::move(pixels));
    }
    return first;
}

COLORREF CImageList::SetBkColor(COLORREF color)
{
    const COLORREF previous = m_background;
    m_background = color;
    return previous;
}

COLORREF CImageList::GetPixel(int index, int x, int y) const
{
    if (index < 0 || index >= GetImageCount() || x < 0 || y < 0 || x >= m_cx || y >= m_cy)
        return CLR_NONE;
    return m_images[std::size_t(index)][std::size_t(y * m_cx + x)];
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT) const
{
    if (dc == nullptr || index < 0 || index >= GetImageCount())
        return FALSE;
    for (int y = 0; y < m_cy; ++y) {
        for (int x = 0; x < m_cx; ++x) {
            COLORREF pixel = GetPixel(index, x, y);
            if (pixel == CLR_NONE)
                pixel = m_background;
            if (pixel != CLR_NONE)
                dc->SetPixelV(at.x + x, at.y + y, pixel);
        }
    }
    return TRUE;
}

} // namespace win
