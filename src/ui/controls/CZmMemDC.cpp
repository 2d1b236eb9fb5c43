#include "ui/controls/CZmMemDC.h"

CZmMemDC::CZmMemDC() = default;

CZmMemDC::~CZmMemDC()
{
    Release();
}

BOOL CZmMemDC::Begin(win::CDC* target, RECT area)
{
    if (m_prepared || target == nullptr)
        return FALSE;
    m_area = area;
    m_offscreen = target->IsPreview() || target->IsPrinting() ? FALSE : TRUE;
    if (m_offscreen) {
        CreateCompatibleDC(target);
        m_bitmap.CreateCompatibleBitmap(target, area.right - area.left, area.bottom - area.top);
        SelectObject(&m_bitmap);
        SetWindowOrg(area.left, area.top);
    } else {
        Attach(target);
    }
    m_prepared = TRUE;
    return TRUE;
}

BOOL CZmMemDC::Flush(win::CDC* target)
{
    if (!m_prepared || !m_offscreen || target == nullptr)
        return FALSE;
    return target->BitBlt(m_area.left, m_area.top, m_area.right - m_area.left, m_area.bottom - m_area.top, this,
        m_area.left, m_area.top, SRCCOPY);
}

void CZmMemDC::Release()
{
    if (m_offscreen) {
        // The context goes first: a bitmap still selected cannot be deleted.
        DeleteDC();
        m_bitmap.DeleteObject();
    } else {
        Detach();
    }
    m_offscreen = FALSE;
    m_prepared = FALSE;
}

BOOL CZmMemDC::IsOffscreen() const
{
    return m_offscreen;
}
