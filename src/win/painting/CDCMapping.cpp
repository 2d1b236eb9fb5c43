/*
 * Converts between logical and device units and keeps the mapping mode, origins and extents that
 * decide the result. The setters change the context's state and give back the former value; MapF
 * and UnmapF read it on each call, so a change takes effect with the next conversion. Text mode
 * shifts by the origins alone, while the other modes also scale by viewport extent over window
 * extent. The remaining conversions build on these two functions, except those for sizes, which
 * use the scales directly.
 */
#include "win/painting/CDC.h"

#include "win/painting/CDCImpl_p.h"

#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>

#include <algorithm>
#include <utility>

namespace win {
namespace {

// Moves an origin by the offsets and gives its former place.
POINT OffsetOrigin(POINT& origin, int dx, int dy)
{
    return std::exchange(origin, POINT { origin.x + dx, origin.y + dy });
}

} // namespace

// The window origin is taken off before scaling and the viewport origin added after it. In
// MM_LOMETRIC at 96 dpi with zero origins, the point (254, 254) becomes (96, -96).
QPointF CDC::Impl::MapF(double x, double y) const
{
    if (Identity())
        return QPointF(x - s.windowOrg.x + s.viewportOrg.x, y - s.windowOrg.y + s.viewportOrg.y);
    return QPointF((x - s.windowOrg.x) * ScaleX() + s.viewportOrg.x, (y - s.windowOrg.y) * ScaleY() + s.viewportOrg.y);
}

QPoint CDC::Impl::Map(int x, int y) const
{
    // lround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    const QPointF p = MapF(x, y);
    return QPoint(static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())));
}

// Undoes MapF step by step. It divides by the scales, which is why the extent setters refuse zero.
QPointF CDC::Impl::UnmapF(double x, double y) const
{
    if (Identity())
        return QPointF(x - s.viewportOrg.x + s.windowOrg.x, y - s.viewportOrg.y + s.windowOrg.y);
    return QPointF((x - s.viewportOrg.x) / ScaleX() + s.windowOrg.x, (y - s.viewportOrg.y) / ScaleY() + s.windowOrg.y);
}

QRect CDC::Impl::MapRect(int left, int top, int right, int bottom) const
{
    return DeviceRectOf(Map(left, top), Map(right, bottom));
}

QRect DeviceRectOf(const QPoint& a, const QPoint& b)
{
    // The larger corner is left out: x values 10 and 14 give a width of 4, columns 10 to 13.
    // Sorting matters because a negative scale swaps the corners.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

// One inch is unitsPerInch logical units and dpi device units. The negative viewport height makes
// y grow upwards.
void CDC::Impl::SetFixedMapping(double unitsPerInch)
{
    s.windowExt = SIZE { static_cast<LONG>(std::lround(unitsPerInch)), static_cast<LONG>(std::lround(unitsPerInch)) };
    s.viewportExt = SIZE { dpi, -dpi };
}

// ---- mapping

int CDC::SetMapMode(int mode)
{
    Impl& d = *m_impl;
    // The range test relies on the mode constants being consecutive.
    if (mode < MM_TEXT || mode > MM_ANISOTROPIC)
        return 0;
    const int old = d.s.mapMode;
    d.s.mapMode = mode;
    switch (mode) {
    case MM_TEXT:
        d.s.windowExt = d.s.viewportExt = SIZE { 1, 1 };
        break;
    case MM_LOMETRIC:
        d.SetFixedMapping(254);
        break;
    case MM_HIMETRIC:
        d.SetFixedMapping(2540);
        break;
    case MM_LOENGLISH:
        d.SetFixedMapping(100);
        break;
    case MM_HIENGLISH:
        d.SetFixedMapping(1000);
        break;
    case MM_TWIPS:
        d.SetFixedMapping(1440);
        break;
    // The isotropic and anisotropic modes start with the extents already in place. After
    // MM_LOMETRIC at 96 dpi these are 254 by 254 and 96 by -96.
    default:
        break;
    }
    return old;
}

int CDC::GetMapMode() const
{
    return m_impl->s.mapMode;
}

POINT CDC::SetViewportOrg(int x, int y)
{
    return std::exchange(m_impl->s.viewportOrg, POINT { x, y });
}

POINT CDC::OffsetViewportOrg(int dx, int dy)
{
    return OffsetOrigin(m_impl->s.viewportOrg, dx, dy);
}

POINT CDC::GetViewportOrg() const
{
    return m_impl->s.viewportOrg;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    return std::exchange(m_impl->s.windowOrg, POINT { x, y });
}

POINT CDC::OffsetWindowOrg(int dx, int dy)
{
    return OffsetOrigin(m_impl->s.windowOrg, dx, dy);
}

POINT CDC::GetWindowOrg() const
{
    return m_impl->s.windowOrg;
}

// Modes other than isotropic and anisotropic leave the extents alone, as does a zero in either
// argument.
SIZE CDC::SetViewportExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const SIZE old = d.s.viewportExt;
    if ((d.s.mapMode == MM_ANISOTROPIC || d.s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0)
        d.s.viewportExt = SIZE { cx, cy };
    // Both axes get the smaller of the two scales, and each keeps its sign. Window 100 by 100 and
    // viewport 200 by 50 give scales 2 and 0.5, so the viewport becomes 50 by 50.
    if (d.s.mapMode == MM_ISOTROPIC && d.s.windowExt.cx != 0 && d.s.windowExt.cy != 0) {
        const double sx = std::fabs(double(d.s.viewportExt.cx) / d.s.windowExt.cx);
        const double sy = std::fabs(double(d.s.viewportExt.cy) / d.s.windowExt.cy);
        if (sx < sy)
            d.s.viewportExt.cy = static_cast<LONG>(
                std::lround((d.s.viewportExt.cy < 0 ? -1 : 1) * sx * std::fabs(double(d.s.windowExt.cy))));
        else
            d.s.viewportExt.cx = static_cast<LONG>(
                std::lround((d.s.viewportExt.cx < 0 ? -1 : 1) * sy * std::fabs(double(d.s.windowExt.cx))));
    }
    return old;
}

SIZE CDC::GetViewportExt() const
{
    return m_impl->s.viewportExt;
}

// The isotropic fit is made in SetViewportExt and not repeated here, so set the window extent
// first.
SIZE CDC::SetWindowExt(int cx, int cy)
{
    Impl& d = *m_impl;
    const SIZE old = d.s.windowExt;
    if ((d.s.mapMode == MM_ANISOTROPIC || d.s.mapMode == MM_ISOTROPIC) && cx != 0 && cy != 0)
        d.s.windowExt = SIZE { cx, cy };
    return old;
}

SIZE CDC::GetWindowExt() const
{
    return m_impl->s.windowExt;
}

void CDC::LPtoDP(POINT* points, int count) const
{
    if (points == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        const QPoint p = m_impl->Map(points[i].x, points[i].y);
        points[i] = POINT { p.x(), p.y() };
    }
}

// The corners are mapped one by one and not sorted, so top can come out greater than bottom where
// y is flipped.
void CDC::LPtoDP(RECT* rect) const
{
    if (rect == nullptr)
        return;
    POINT corners[2] = { { rect->left, rect->top }, { rect->right, rect->bottom } };
    LPtoDP(corners, 2);
    *rect = RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

void CDC::LPtoDP(SIZE* size) const
{
    if (size == nullptr)
        return;
    // A size has no position, so the origins play no part, and the sign of the scale is dropped.
    size->cx = static_cast<LONG>(std::lround(size->cx * std::fabs(m_impl->ScaleX())));
    size->cy = static_cast<LONG>(std::lround(size->cy * std::fabs(m_impl->ScaleY())));
}

void CDC::DPtoLP(POINT* points, int count) const
{
    if (points == nullptr)
        return;
    for (int i = 0; i < count; ++i) {
        // Unmapped in floating point and rounded once at the end.
        const QPointF p = m_impl->UnmapF(points[i].x, points[i].y);
        points[i] = POINT { static_cast<LONG>(std::lround(p.x())), static_cast<LONG>(std::lround(p.y())) };
    }
}

void CDC::DPtoLP(RECT* rect) const
{
    if (rect == nullptr)
        return;
    POINT corners[2] = { { rect->left, rect->top }, { rect->right, rect->bottom } };
    DPtoLP(corners, 2);
    *rect = RECT { corners[0].x, corners[0].y, corners[1].x, corners[1].y };
}

void CDC::DPtoLP(SIZE* size) const
{
    if (size == nullptr)
        return;
    size->cx = static_cast<LONG>(std::lround(size->cx / std::fabs(m_impl->ScaleX())));
    size->cy = static_cast<LONG>(std::lround(size->cy / std::fabs(m_impl->ScaleY())));
}

} // namespace win
