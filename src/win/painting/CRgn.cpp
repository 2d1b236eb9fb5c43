/*
 * Wraps a QRegion as a drawing object. The creating methods replace the region and mark the object
 * created, CombineRgn builds a result from other regions, and the queries translate back to RECT.
 * Rectangles here exclude their right and bottom edges while QRect corners include them, so
 * conversions subtract or add one. PaintAccess lets the painting code reach the QRegion, which the
 * public header keeps hidden.
 */
#include "win/painting/CRgn.h"

#include "win/painting/PaintAccess_p.h"
#include "win/painting/RegionBands_p.h"

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>

namespace win {
namespace {

// Takes an exclusive right and bottom: left 0 and right 10 become the columns 0 to 9, a width of
// 10. Callers rule out empty rectangles first, because normalizing would turn one into an area
// with pixels.
QRect ToQRect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).normalized();
}

} // namespace

struct CRgn::Impl {
    QRegion region;
};

CRgn::CRgn()
    : CGdiObject(CGdiObject::Kind::Region)
    , m_impl(std::make_unique<Impl>())
{
}

// The copy gets an Impl of its own, so changing one region leaves the other alone.
CRgn::CRgn(const CRgn& other)
    : CGdiObject(other)
    , m_impl(std::make_unique<Impl>(*other.m_impl))
{
}

CRgn& CRgn::operator=(const CRgn& other)
{
    if (this != &other) {
        CGdiObject::operator=(other);
        m_impl->region = other.m_impl->region;
    }
    return *this;
}

CRgn::~CRgn() = default;

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    // An empty or reversed rectangle is no error: it gives an empty region that still counts as
    // created.
    m_impl->region = (right > left && bottom > top) ? QRegion(ToQRect(left, top, right, bottom)) : QRegion();
    MarkCreated(true);
    return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    m_impl->region
        = (right > left && bottom > top) ? QRegion(ToQRect(left, top, right, bottom), QRegion::Ellipse) : QRegion();
    MarkCreated(true);
    return TRUE;
}

BOOL CRgn::CreateEllipticRgnIndirect(const RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    if (right <= left || bottom <= top) {
        m_impl->region = QRegion();
    } else {
        QPainterPath path;
        // The arguments are full axes of the corner ellipse, the path wants radii: a width of 20
        // rounds by 10.
        path.addRoundedRect(QRectF(left, top, right - left, bottom - top), ellipseWidth / 2.0, ellipseHeight / 2.0);
        // The curve becomes a polygon with whole-number points, since a QRegion is made of pixels.
        m_impl->region = QRegion(path.toFillPolygon().toPolygon());
    }
    MarkCreated(true);
    return TRUE;
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (points == nullptr || count < 2)
        return FALSE;
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon.append(QPoint(points[i].x, points[i].y));
    // Any mode other than WINDING fills by the odd-even rule.
    m_impl->region = QRegion(polygon, fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    MarkCreated(true);
    return TRUE;
}

BOOL CRgn::CreateFromRects(const std::vector<RECT>& rects)
{
    m_impl->region = RegionOfRects(rects.data(), rects.size());
    MarkCreated(true);
    return TRUE;
}

BOOL CRgn::DeleteObject()
{
    m_impl->region = QRegion();
    return CGdiObject::DeleteObject();
}

int CRgn::Kind() const
{
    if (m_impl->region.isEmpty())
        return NULLREGION;
    return m_impl->region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int CRgn::CombineRgn(const CRgn* first, const CRgn* second, int mode)
{
    // The second operand may be missing for a copy alone, which is how CopyRgn calls this.
    if (first == nullptr || (mode != RGN_COPY && second == nullptr))
        return ERROR;
    switch (mode) {
    case RGN_AND:
        // The result is computed before it is assigned, so this region may be one of its own
        // operands.
        m_impl->region = first->m_impl->region.intersected(second->m_impl->region);
        break;
    case RGN_OR:
        m_impl->region = first->m_impl->region.united(second->m_impl->region);
        break;
    case RGN_XOR:
        m_impl->region = first->m_impl->region.xored(second->m_impl->region);
        break;
    case RGN_DIFF:
        m_impl->region = first->m_impl->region.subtracted(second->m_impl->region);
        break;
    case RGN_COPY:
        m_impl->region = first->m_impl->region;
        break;
    default:
        // An unknown mode leaves the region and its created mark unchanged.
        return ERROR;
    }
    MarkCreated(true);
    return Kind();
}

int CRgn::CopyRgn(const CRgn* source)
{
    return CombineRgn(source, nullptr, RGN_COPY);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    // Moving does not mark the object created, unlike combining.
    m_impl->region.translate(dx, dy);
    return Kind();
}

void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    CreateRectRgn(left, top, right, bottom);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_impl->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL CRgn::RectInRegion(const RECT* rect) const
{
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    // One shared pixel is enough; the rectangle need not lie inside the region.
    return m_impl->region.intersects(ToQRect(rect->left, rect->top, rect->right, rect->bottom)) ? TRUE : FALSE;
}

BOOL CRgn::EqualRgn(const CRgn* other) const
{
    return other != nullptr && m_impl->region == other->m_impl->region ? TRUE : FALSE;
}

int CRgn::GetRgnBox(RECT* rect) const
{
    if (rect == nullptr)
        return ERROR;
    // QRect's right and bottom name the last pixel, so one is added: columns 0 to 9 give right =
    // 10.
    const QRect box = m_impl->region.boundingRect();
    *rect = box.isEmpty() ? RECT {} : RECT { box.left(), box.top(), box.right() + 1, box.bottom() + 1 };
    return Kind();
}

std::vector<RECT> CRgn::GetRects() const
{
    std::vector<RECT> rects;
    // Iterating a QRegion yields rectangles that do not overlap.
    for (const QRect& r : m_impl->region)
        rects.push_back({ r.left(), r.top(), r.right() + 1, r.bottom() + 1 });
    return rects;
}

const QRegion& PaintAccess::Region(const CRgn& region)
{
    return region.m_impl->region;
}

void PaintAccess::SetRegion(CRgn& region, const QRegion& pixels)
{
    region.m_impl->region = pixels;
    // A region filled by the painting code has to gain its handle as well.
    region.MarkCreated(true);
}

} // namespace win
