/*
 * Keeps the clip as a device-unit region in the state and combines, moves and queries it.
 * Rectangles arrive in logical units, are mapped to device pixels and join the clip through
 * SelectClipRgn. Each change ends in ClipChanged(), which passes the clip on to both the painter
 * and the direct pixel view. Queries use EffectiveClip(), the clip cut to the surface, or the
 * whole surface when none is set.
 */
#include "win/painting/CDC.h"

#include "win/painting/CDCImpl_p.h"
#include "win/painting/CRgn.h"
#include "win/painting/PaintAccess_p.h"

#include <QPainter>
#include <QRegion>

namespace win {
namespace {

// QRect::right() is the last pixel inside, while a RECT's right edge lies one past it, so the
// edges are computed: a QRect at (2, 3) sized 4 x 5 gives 2, 3, 6, 8.
RECT ToRECT(const QRect& r)
{
    return RECT { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}

} // namespace

ClipRegion::ClipRegion()
    : m_region(std::make_unique<QRegion>())
{
}

ClipRegion::ClipRegion(const ClipRegion& other)
    : m_region(std::make_unique<QRegion>(*other.m_region))
{
}

// Copies the region itself, not the pointer, so a saved state keeps its clip when the current one
// changes.
ClipRegion& ClipRegion::operator=(const ClipRegion& other)
{
    *m_region = *other.m_region;
    return *this;
}

ClipRegion& ClipRegion::operator=(const QRegion& region)
{
    *m_region = region;
    return *this;
}

ClipRegion::~ClipRegion() = default;

QRegion CDC::Impl::SurfaceRegion() const
{
    return QRegion(0, 0, width, height);
}

QRegion CDC::Impl::EffectiveClip() const
{
    return s.hasClip ? s.clip->intersected(SurfaceRegion()) : SurfaceRegion();
}

// Must follow every change to the clip or hasClip. The painter picks the clip up at its next use;
// the pixel view gets the rectangles now. A clip with no area passes an empty list, whereas no
// clip passes null.
void CDC::Impl::ClipChanged()
{
    clipApplied = false;
    clipRects.clear();
    if (s.hasClip)
        for (const QRect& r : *s.clip)
            clipRects.push_back(ToRECT(r));
    pixels.SetClip(s.hasClip ? &clipRects : nullptr);
}

// ---- clipping

int CDC::SelectClipRgn(CRgn* region)
{
    return SelectClipRgn(region, RGN_COPY);
}

int CDC::SelectClipRgn(CRgn* region, int mode)
{
    Impl& d = *m_impl;
    if (region == nullptr) {
        if (mode != RGN_COPY)
            return ERROR;
        d.s.hasClip = false;
        d.ClipChanged();
        return SIMPLEREGION;
    }
    // Without a clip the combination starts from the whole surface, so RGN_DIFF leaves the surface
    // less the region. RGN_COPY stores the region untrimmed.
    const QRegion current = d.EffectiveClip();
    const QRegion& other = PaintAccess::Region(*region);
    switch (mode) {
    case RGN_AND:
        d.s.clip = current.intersected(other);
        break;
    case RGN_OR:
        d.s.clip = current.united(other);
        break;
    case RGN_XOR:
        d.s.clip = current.xored(other);
        break;
    case RGN_DIFF:
        d.s.clip = current.subtracted(other);
        break;
    case RGN_COPY:
        d.s.clip = other;
        break;
    default:
        return ERROR;
    }
    d.s.hasClip = true;
    d.ClipChanged();
    if (d.s.clip->isEmpty())
        return NULLREGION;
    return d.s.clip->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    CRgn rect;
    PaintAccess::SetRegion(rect, QRegion(m_impl->MapRect(left, top, right, bottom)));
    return SelectClipRgn(&rect, RGN_AND);
}

int CDC::IntersectClipRect(const RECT* rect)
{
    if (rect == nullptr)
        return ERROR;
    return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::ExcludeClipRect(int left, int top, int right, int bottom)
{
    CRgn rect;
    PaintAccess::SetRegion(rect, QRegion(m_impl->MapRect(left, top, right, bottom)));
    return SelectClipRgn(&rect, RGN_DIFF);
}

int CDC::ExcludeClipRect(const RECT* rect)
{
    if (rect == nullptr)
        return ERROR;
    return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::OffsetClipRgn(int dx, int dy)
{
    Impl& d = *m_impl;
    if (!d.s.hasClip)
        return SIMPLEREGION;
    // An offset is scaled but not shifted by the origins: at a scale of 1.5, 3 units give 4.5 and
    // round to 5 pixels.
    d.s.clip->translate(static_cast<int>(std::lround(dx * d.ScaleX())), static_cast<int>(std::lround(dy * d.ScaleY())));
    d.ClipChanged();
    return d.s.clip->isEmpty() ? NULLREGION : d.s.clip->rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CDC::GetClipBox(RECT* rect) const
{
    if (rect == nullptr)
        return ERROR;
    const QRegion clip = m_impl->EffectiveClip();
    const QRect box = clip.boundingRect();
    if (box.isEmpty()) {
        *rect = RECT {};
        return NULLREGION;
    }
    POINT corners[2] = { { box.left(), box.top() }, { box.left() + box.width(), box.top() + box.height() } };
    // An axis with a negative scale swaps the corners, so the edges are sorted after conversion.
    DPtoLP(corners, 2);
    *rect = RECT { std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
        std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y) };
    return clip.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CDC::RectVisible(const RECT* rect) const
{
    if (rect == nullptr)
        return FALSE;
    QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    // A rectangle without area is tested as at least one pixel wide and high, since an empty one
    // would intersect nothing.
    if (r.isEmpty())
        r.setSize(QSize(std::max(1, r.width()), std::max(1, r.height())));
    return m_impl->EffectiveClip().intersects(r) ? TRUE : FALSE;
}

BOOL CDC::PtVisible(int x, int y) const
{
    return m_impl->EffectiveClip().contains(m_impl->Map(x, y)) ? TRUE : FALSE;
}

} // namespace win
