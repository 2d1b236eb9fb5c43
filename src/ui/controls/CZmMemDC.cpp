#include "ui/controls/CZmMemDC.h"

#include "core/OperationLog.h"
#include "core/RectGeometry.h"
#include "win/painting/DibLimits.h"

#include <algorithm>
#include <cstdint>

namespace {

std::uint64_t SurfacePixels(const RECT& area)
{
    if (area.right <= area.left || area.bottom <= area.top)
        return 0;
    return std::uint64_t(std::int64_t(area.right) - area.left) * std::uint64_t(std::int64_t(area.bottom) - area.top);
}

} // namespace

CZmMemDC::CZmMemDC() = default;

CZmMemDC::~CZmMemDC()
{
    Release();
}

BOOL CZmMemDC::Begin(win::CDC* target, RECT area)
{
    if (m_prepared || target == nullptr)
        return FALSE;
    m_offscreen = target->IsPreview() || target->IsPrinting() ? FALSE : TRUE;
    m_requested = area;
    m_area = m_offscreen ? DrawableArea(target, area) : area;
    if (m_offscreen) {
        CreateCompatibleDC(target);
        m_bitmap.CreateCompatibleBitmap(target, m_area.right - m_area.left, m_area.bottom - m_area.top);
        SelectObject(&m_bitmap);
        SetWindowOrg(m_area.left, m_area.top);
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

BOOL CZmMemDC::BeginShown(win::CDC* target, RECT area)
{
    RECT shown {};
    if (target != nullptr && !m_prepared && target->GetClipBox(&shown) != NULLREGION)
        SetLimit(shown);
    return Begin(target, area);
}

void CZmMemDC::SetLimit(const RECT& limit)
{
    m_limit = limit;
    m_limited = true;
}

// Only what can be shown is drawn off the screen: the area within the limit its owner set (its page), and of an
// area still larger than the largest picture only the part the target shows now. Whatever is left past that many
// pixels gets no surface; drawing into it then reaches nothing.
RECT CZmMemDC::DrawableArea(const win::CDC* target, const RECT& area) const
{
    const RECT none { area.left, area.top, area.left, area.top };
    RECT drawable = m_limited ? RectGeometry::IntersectionOf(area, m_limit) : area;
    const std::uint64_t pixels = SurfacePixels(drawable);
    if (pixels == 0)
        return none;
    if (pixels <= kMaxDibPixels)
        return drawable;
    RECT shown {};
    if (target->GetClipBox(&shown) != NULLREGION)
        drawable = RectGeometry::IntersectionOf(drawable, shown);
    if (SurfacePixels(drawable) <= kMaxDibPixels)
        return drawable;
    WriteLog("描画領域 %ld,%ld,%ld,%ld が大きすぎるため描画しません\n", static_cast<long>(area.left),
        static_cast<long>(area.top), static_cast<long>(area.right), static_cast<long>(area.bottom));
    return none;
}
