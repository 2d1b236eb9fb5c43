/*
 * Draws lines, shapes, fills, edges and single pixels in the context's pen, brush, mix and
 * mapping. ThinLines chooses between two routes for strokes: one-pixel lines in text mapping are
 * set directly in the pixel surface by ThinPolyline, and the others go through the QPainter that
 * ShapePainter prepares. Fills of rectangles and regions pass through FillDevice or
 * FillSolidDevice in device units. Logical coordinates are mapped first, by MapRect for areas and
 * by StrokePoint or ShapeRect for strokes. While a path is open, PolyPolygon adds its figures to
 * the path instead of drawing.
 */
#include "win/painting/CDC.h"

#include "win/kernel/SysColor.h"
#include "win/painting/CDCImpl_p.h"
#include "win/painting/CRgn.h"
#include "win/painting/PaintAccess_p.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRegion>

#include <numbers>

namespace win {
namespace {

// Dash patterns of the platform's pens: pixels for one-pixel pens, pen widths for wide ones.
struct DashPattern {
    // The lengths in both lists alternate between dash and gap, starting with a dash.
    int style;
    std::vector<int> cosmetic;
    std::vector<int> geometric;
};

// Built at the first call and shared from then on.
const std::vector<DashPattern>& DashPatterns()
{
    static const std::vector<DashPattern> patterns {
        { PS_DASH, { 18, 6 }, { 3, 1 } },
        { PS_DOT, { 3, 3 }, { 1, 1 } },
        { PS_DASHDOT, { 9, 6, 3, 6 }, { 3, 1, 1, 1 } },
        { PS_DASHDOTDOT, { 9, 3, 3, 3, 3, 3 }, { 3, 1, 1, 1, 1, 1 } },
    };
    return patterns;
}

// An empty result stands for an unbroken line, as for PS_SOLID. PS_DASH gives 18 pixels on and 6
// off for a one-pixel pen; at width 4 the entry { 3, 1 } means 12 on and 4 off.
std::vector<int> PatternOf(int dashStyle, bool geometric)
{
    for (const DashPattern& pattern : DashPatterns()) {
        if (pattern.style == dashStyle)
            return geometric ? pattern.geometric : pattern.cosmetic;
    }
    return {};
}

// R2_COPYPEN and the mixes without a case of their own are drawn as plain source-over.
QPainter::CompositionMode CompositionOfMix(int rop2)
{
    switch (rop2) {
    case R2_XORPEN:
        return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTXORPEN:
        return QPainter::RasterOp_NotSourceXorDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    case R2_MASKPEN:
        return QPainter::RasterOp_SourceAndDestination;
    case R2_MERGEPEN:
        return QPainter::RasterOp_SourceOrDestination;
    case R2_NOTCOPYPEN:
        return QPainter::RasterOp_NotSource;
    case R2_MASKNOTPEN:
        return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MERGENOTPEN:
        return QPainter::RasterOp_NotSourceOrDestination;
    case R2_NOTMERGEPEN:
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_NOTMASKPEN:
        return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPENNOT:
        return QPainter::RasterOp_SourceAndNotDestination;
    case R2_MERGEPENNOT:
        return QPainter::RasterOp_SourceOrNotDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// Degrees counter-clockwise on the screen of a point seen from a centre.
double AngleOf(QPointF centre, QPointF point)
{
    // The y difference is reversed because device y grows downwards: centre (10, 10) and point
    // (10, 4) give 90 degrees.
    return std::atan2(centre.y() - point.y(), point.x() - centre.x()) * 180.0 / std::numbers::pi;
}

} // namespace

// A pen that is not geometric and has width 0 or 1 stays one pixel wide in any mapping. Others
// scale but do not fall below one pixel: width 5 at a scale of 0.96 gives 4.8.
double CDC::Impl::PenDeviceWidth() const
{
    const int w = Pen().GetWidth();
    if (!Pen().IsGeometric() && w <= 1)
        return 1.0;
    return std::max(1.0, w * LengthScale());
}

// Direct pixel drawing needs a surface with accessible pixels, no antialiasing and text mapping,
// as ThinPolyline applies only the origins to its points.
bool CDC::Impl::ThinLines() const
{
    return pixels.IsValid() && !s.antialias && Identity() && PenDeviceWidth() <= 1.0
        && (Pen().GetWidth() <= 1 || !Pen().IsGeometric());
}

// User styles are taken as pixel counts, the others from the one-pixel patterns.
std::vector<int> CDC::Impl::ThinPattern() const
{
    if (Pen().GetDashStyle() == PS_USERSTYLE) {
        std::vector<int> pattern(Pen().GetUserStyle().begin(), Pen().GetUserStyle().end());
        return pattern;
    }
    return PatternOf(Pen().GetDashStyle(), false);
}

COLORREF CDC::Impl::ThinGapColor() const
{
    const int style = Pen().GetDashStyle();
    // The range test relies on the four dash styles being consecutive constants.
    const bool styled = style >= PS_DASH && style <= PS_DASHDOTDOT;
    // Gaps get the background colour only for these styles, on a pen that is not geometric, in
    // opaque mode. CLR_INVALID marks gaps without a colour.
    return styled && !Pen().IsGeometric() && s.bkMode == OPAQUE ? s.bkColor : CLR_INVALID;
}

// dashesFlat gives a dashed geometric pen flat caps. Qt puts the cap on each dash, so square or
// round caps would lengthen the dashes and narrow the gaps.
QPen CDC::Impl::MakeQPen(bool dashesFlat) const
{
    const CPen& pen = Pen();
    if (pen.IsNull())
        return QPen(Qt::NoPen);
    const double width = PenDeviceWidth();
    QPen qpen(ToQColor(MixColor(pen.GetColor())), width);
    const int style = pen.GetDashStyle();
    std::vector<int> pattern;
    double unit = 1.0;
    if (style == PS_USERSTYLE) {
        pattern.assign(pen.GetUserStyle().begin(), pen.GetUserStyle().end());
        // QPen counts dashes in pen widths while user styles are in logical units. A length of 10
        // with width 5 in text mapping becomes 2 pen widths, 10 pixels again.
        unit = LengthScale() / width;
    } else if (width <= 1.0) {
        pattern = PatternOf(style, false);
    } else {
        pattern = PatternOf(style, true);
    }
    if (!pattern.empty()) {
        QList<qreal> dashes;
        // The lower limit keeps zero lengths out of the pattern.
        for (int length : pattern)
            dashes.append(std::max(0.01, length * unit));
        qpen.setDashPattern(dashes);
    }
    const bool geometric = pen.IsGeometric();
    // Pens that are not geometric keep the flat cap and the mitred join; their own cap and join
    // settings are not read.
    Qt::PenCapStyle cap = Qt::FlatCap;
    if (geometric && (pattern.empty() || !dashesFlat))
        cap = pen.GetEndCap() == PS_ENDCAP_SQUARE ? Qt::SquareCap
            : pen.GetEndCap() == PS_ENDCAP_FLAT   ? Qt::FlatCap
                                                  : Qt::RoundCap;
    qpen.setCapStyle(cap);
    Qt::PenJoinStyle join = Qt::MiterJoin;
    if (geometric)
        join = pen.GetJoin() == PS_JOIN_BEVEL ? Qt::BevelJoin
            : pen.GetJoin() == PS_JOIN_MITER  ? Qt::MiterJoin
                                              : Qt::RoundJoin;
    qpen.setJoinStyle(join);
    return qpen;
}

// Pen, brush, background and mix are all set on each call, so a shape does not depend on what an
// earlier drawing left in the shared painter. Null means there is nothing to draw on.
QPainter* CDC::Impl::ShapePainter(bool withPen, bool withBrush)
{
    QPainter* p = Painter();
    if (p == nullptr)
        return nullptr;
    p->setPen(withPen ? MakeQPen(false) : QPen(Qt::NoPen));
    p->setBrush(withBrush ? MakeQBrush(*s.brush) : QBrush(Qt::NoBrush));
    p->setBackgroundMode(s.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    p->setBackground(QBrush(ToQColor(s.bkColor)));
    p->setCompositionMode(CompositionOfMix(s.rop2));
    return p;
}

// In text mapping a point names a pixel, so with zero origins (3, 5) becomes (3.5, 5.5), the
// middle of that pixel.
QPointF CDC::Impl::StrokePoint(int x, int y) const
{
    const QPointF p = MapF(x, y);
    return Identity() ? p + QPointF(0.5, 0.5) : p;
}

// Call this only when ThinLines holds and count is at least 1: it writes to the pixel surface
// without a test and reads points[0].
void CDC::Impl::ThinPolyline(const POINT* points, int count, bool closed)
{
    // Declared outside the loop, so the segments share one counter for the dash pattern.
    int step = 0;
    const std::vector<int> pattern = ThinPattern();
    const COLORREF color = MixColor(Pen().GetColor());
    const COLORREF gap = ThinGapColor();
    // Thin lines are drawn in the text mapping mode only, where the origins alone move a point.
    const int dx = s.viewportOrg.x - s.windowOrg.x;
    const int dy = s.viewportOrg.y - s.windowOrg.y;
    // The plain case passes the points unmoved, with the origin offset beside them. Dashes and
    // other mixes go segment by segment below.
    if (pattern.empty() && s.rop2 == R2_COPYPEN) {
        pixels.SolidPolyline(points, count, closed, POINT { dx, dy }, color);
        return;
    }
    POINT from { points[0].x + dx, points[0].y + dy };
    // A closed line has one more segment, back to the start: with 4 points i runs from 1 to 4, and
    // i = 4 takes points[0]. An open one stops after 3 segments.
    const int last = closed ? count : count - 1;
    for (int i = 1; i <= last; ++i) {
        const POINT& b = points[i < count ? i : 0];
        const POINT to { b.x + dx, b.y + dy };
        pixels.Line(from, to, color, gap, s.rop2, pattern, step);
        from = to;
    }
}

// Expects logical points and does the mapping itself. Fewer than two points or an invisible pen
// draw nothing, and callers are not told.
void CDC::Impl::StrokePolyline(const POINT* points, int count, bool closed)
{
    if (count < 2 || !PenVisible())
        return;
    if (ThinLines()) {
        ThinPolyline(points, count, closed);
        return;
    }
    QPainter* p = ShapePainter(true, false);
    if (p == nullptr)
        return;
    // PS_INSIDEFRAME counts as solid here; null pens have already been turned away by PenVisible.
    const bool dashed = Pen().GetDashStyle() != PS_SOLID && Pen().GetDashStyle() != PS_INSIDEFRAME;
    // Replaces the pen set by ShapePainter, whose dashes would carry the pen's own caps.
    p->setPen(MakeQPen(dashed));
    QPolygonF polygon;
    for (int i = 0; i < count; ++i)
        polygon.append(StrokePoint(points[i].x, points[i].y));
    // With flat dashes the line has lost its square ends, so its first and last points move out by
    // half the pen width.
    if (dashed && !closed && Pen().IsGeometric() && Pen().GetEndCap() == PS_ENDCAP_SQUARE)
        ExtendEnds(polygon, PenDeviceWidth() / 2.0);
    // drawPolygon would also fill, but ShapePainter was asked for no brush.
    if (closed)
        p->drawPolygon(polygon);
    else
        p->drawPolyline(polygon);
}

void CDC::Impl::StrokeColumnRuns(const ColumnRun* runs, int count)
{
    if (!PenVisible())
        return;
    // Only a solid thin pen in copy mode can hand over all runs at once.
    if (ThinLines() && ThinPattern().empty() && s.rop2 == R2_COPYPEN) {
        const POINT offset { s.viewportOrg.x - s.windowOrg.x, s.viewportOrg.y - s.windowOrg.y };
        pixels.SolidColumnRuns(runs, count, offset, MixColor(Pen().GetColor()));
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The line ends one past the run's bottom: top 3 and bottom 7 are stroked from 3 to 8.
        const POINT line[2] = { POINT { runs[i].x, runs[i].top }, POINT { runs[i].x, runs[i].bottom + 1 } };
        StrokePolyline(line, 2, false);
    }
}

// Needs at least two points. Each end moves along its own segment: the end (10, 0) seen from (0,
// 0) moves to (13, 0) for by = 3.
void CDC::Impl::ExtendEnds(QPolygonF& polygon, double by)
{
    auto extend = [by](QPointF& end, QPointF towards) {
        const QPointF d = end - towards;
        const double length = std::hypot(d.x(), d.y());
        // Two equal points have no direction, and the test also prevents a division by zero.
        if (length > 0)
            end += d * (by / length);
    };
    extend(polygon.first(), polygon[1]);
    extend(polygon.last(), polygon[polygon.size() - 2]);
}

// In text mapping the rectangle shrinks by half a pixel on each side, so that a one-pixel stroke
// runs through the centres of the edge pixels: 10 to 20 becomes 10.5 to 19.5.
QRectF CDC::Impl::ShapeRect(int left, int top, int right, int bottom) const
{
    const QRect r = MapRect(left, top, right, bottom);
    if (!Identity())
        return QRectF(r);
    return QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1.0, r.height() - 1.0);
}

// ---- lines

POINT CDC::MoveTo(int x, int y)
{
    // The position is kept in logical units, so a later change of mapping also moves where the
    // next line starts on the surface.
    return std::exchange(m_impl->s.position, POINT { x, y });
}

POINT CDC::GetCurrentPosition() const
{
    return m_impl->s.position;
}

BOOL CDC::LineTo(int x, int y)
{
    if (!m_impl->HasSurface())
        return FALSE;
    const POINT points[2] = { m_impl->s.position, POINT { x, y } };
    m_impl->StrokePolyline(points, 2, false);
    // The position advances even when the pen is invisible, but not when there is no surface.
    m_impl->s.position = points[1];
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!m_impl->HasSurface() || points == nullptr || count < 2)
        return FALSE;
    // The points stand alone; the current position is neither used nor changed.
    m_impl->StrokePolyline(points, count, false);
    return TRUE;
}

BOOL CDC::PolyColumnRuns(const ColumnRun* runs, int count)
{
    // Zero runs are accepted and draw nothing.
    if (!m_impl->HasSurface() || runs == nullptr || count < 0)
        return FALSE;
    m_impl->StrokeColumnRuns(runs, count);
    return TRUE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    // An invisible pen leaves nothing to draw, so the result only tells whether there is a
    // surface.
    if (!m_impl->PenVisible())
        return m_impl->HasSurface() ? TRUE : FALSE;
    QPainter* p = m_impl->ShapePainter(true, false);
    if (p == nullptr)
        return FALSE;
    const QRectF r = m_impl->ShapeRect(left, top, right, bottom);
    const QPointF c = r.center();
    // Only the direction from the centre counts, so the start and end points need not lie on the
    // ellipse.
    const double start = AngleOf(c, m_impl->StrokePoint(xStart, yStart));
    const double end = AngleOf(c, m_impl->StrokePoint(xEnd, yEnd));
    double span = end - start;
    const bool clockwise = m_impl->s.arcDirection == AD_CLOCKWISE;
    // The sign of the span gives the direction. From 90 to 0 degrees the difference is -90:
    // clockwise keeps it, counter-clockwise makes it 270. Equal angles give a full turn.
    if (clockwise)
        span = span >= 0 ? span - 360 : span;
    else
        span = span <= 0 ? span + 360 : span;
    // Qt takes angles in sixteenths of a degree, counter-clockwise positive.
    p->drawArc(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Arc(const RECT* rect, POINT start, POINT end)
{
    if (rect == nullptr)
        return FALSE;
    return Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y);
}

// ---- shapes

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    if (!d.HasSurface())
        return FALSE;
    // Sorted first, because the steps below take one off right and bottom.
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
    const bool pen = d.PenVisible();
    const bool brush = !d.s.brush->IsNull() && d.s.rop2 != R2_NOP;
    if (!pen) {
        // Without a pen the fill leaves out the last column and row, as the platform's does.
        if (brush && right - left > 1 && bottom - top > 1)
            if (QPainter* p = d.ShapePainter(false, true))
                p->fillRect(d.MapRect(left, top, right - 1, bottom - 1), p->brush());
        return TRUE;
    }
    if (d.ThinLines()) {
        const QRect outline = d.MapRect(left, top, right, bottom);
        // The fill stays one pixel inside the outline, so the two do not mix on the same pixels.
        if (brush && outline.width() > 2 && outline.height() > 2)
            if (QPainter* p = d.ShapePainter(false, true))
                p->fillRect(outline.adjusted(1, 1, -1, -1), p->brush());
        // With a single row or column the closed outline would run over the same pixels twice,
        // which an XOR mix would undo. Each pixel is plotted once instead, and an empty rectangle
        // still gets one pixel.
        if (right - left <= 1 || bottom - top <= 1) {
            for (int y = outline.top(); y < outline.top() + std::max(1, outline.height()); ++y)
                for (int x = outline.left(); x < outline.left() + std::max(1, outline.width()); ++x)
                    d.pixels.Plot(x, y, d.MixColor(d.Pen().GetColor()), d.s.rop2);
            return TRUE;
        }
        // Right and bottom lie outside the rectangle, so the outline runs through the column and
        // row before them.
        const POINT corners[4] = { { left, top }, { right - 1, top }, { right - 1, bottom - 1 }, { left, bottom - 1 } };
        d.ThinPolyline(corners, 4, true);
        return TRUE;
    }
    QPainter* p = d.ShapePainter(true, brush);
    if (p == nullptr)
        return FALSE;
    QRectF r = d.ShapeRect(left, top, right, bottom);
    if (d.Pen().GetDashStyle() == PS_INSIDEFRAME) {
        // Moves a wide stroke inside the frame. With width 5 in text mapping the inset is 2: edges
        // 0 and 20 become 2.5 and 17.5, and the stroke reaches exactly from 0 to 20.
        const double inset = (d.PenDeviceWidth() - 1.0) / 2.0;
        r.adjust(inset, inset, -inset, -inset);
    }
    p->drawRect(r);
    return TRUE;
}

BOOL CDC::Rectangle(const RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    return Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    Impl& d = *m_impl;
    // An invisible pen or a null brush is replaced by none, so the other part is still drawn.
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    const QRectF r = d.ShapeRect(left, top, right, bottom);
    // The arguments are full corner widths and heights, while Qt wants radii: 12 becomes 6 in text
    // mapping.
    p->drawRoundedRect(r, ellipseWidth * d.LengthScale() / 2.0, ellipseHeight * d.LengthScale() / 2.0);
    return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom)
{
    Impl& d = *m_impl;
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    // ShapeRect places the curve so that a one-pixel stroke stays within the bounding rectangle in
    // text mapping.
    p->drawEllipse(d.ShapeRect(left, top, right, bottom));
    return TRUE;
}

BOOL CDC::Ellipse(const RECT* rect)
{
    if (rect == nullptr)
        return FALSE;
    return Ellipse(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Pie(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    Impl& d = *m_impl;
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    const QRectF r = d.ShapeRect(left, top, right, bottom);
    const QPointF c = r.center();
    const double start = AngleOf(c, d.StrokePoint(xStart, yStart));
    double span = AngleOf(c, d.StrokePoint(xEnd, yEnd)) - start;
    // The same rule as in Arc: from 0 to 90 degrees the span is 90 counter-clockwise and -270
    // clockwise.
    span = d.s.arcDirection == AD_CLOCKWISE ? (span >= 0 ? span - 360 : span) : (span <= 0 ? span + 360 : span);
    p->drawPie(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Chord(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd)
{
    Impl& d = *m_impl;
    QPainter* p = d.ShapePainter(d.PenVisible(), !d.s.brush->IsNull());
    if (p == nullptr)
        return FALSE;
    const QRectF r = d.ShapeRect(left, top, right, bottom);
    const QPointF c = r.center();
    const double start = AngleOf(c, d.StrokePoint(xStart, yStart));
    double span = AngleOf(c, d.StrokePoint(xEnd, yEnd)) - start;
    span = d.s.arcDirection == AD_CLOCKWISE ? (span >= 0 ? span - 360 : span) : (span <= 0 ? span + 360 : span);
    // Takes its angles as Pie does, but joins the ends of the arc by a straight line instead of
    // through the centre.
    p->drawChord(r, static_cast<int>(std::lround(start * 16)), static_cast<int>(std::lround(span * 16)));
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (points == nullptr || count < 2)
        return FALSE;
    // A polygon is a group of one, so path recording and fill rules are handled in one place.
    const int counts[1] = { count };
    return PolyPolygon(points, counts, 1);
}

BOOL CDC::PolyPolygon(const POINT* points, const int* counts, int polygonCount)
{
    Impl& d = *m_impl;
    if (!d.HasSurface() || points == nullptr || counts == nullptr || polygonCount <= 0)
        return FALSE;
    // The counts are checked before anything is drawn, so a bad one leaves the surface and the
    // path untouched.
    for (int i = 0; i < polygonCount; ++i)
        if (counts[i] < 2)
            return FALSE;
    const bool thin = d.ThinLines();
    const bool brush = !d.s.brush->IsNull();
    // The fill covers the pixels whose centres lie inside; the outline runs through pixel centres.
    QPainterPath fill;
    QPainterPath outline;
    fill.setFillRule(d.s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    // The polygons lie one after another in a single array: counts 3 and 4 put the second one's
    // first point at points[3].
    const POINT* cursor = points;
    for (int i = 0; i < polygonCount; ++i) {
        QPolygonF area;
        QPolygonF stroke;
        for (int k = 0; k < counts[i]; ++k) {
            area.append(d.MapF(cursor[k].x, cursor[k].y));
            stroke.append(d.StrokePoint(cursor[k].x, cursor[k].y));
        }
        // All polygons share one path, so the fill rule sees them together. In alternate mode a
        // polygon inside another leaves a hole.
        fill.addPolygon(area);
        fill.closeSubpath();
        outline.addPolygon(stroke);
        outline.closeSubpath();
        cursor += counts[i];
    }
    // Recording takes the fill's geometry in device units and ignores pen and brush.
    if (d.RecordsPath()) {
        d.AddToPath(fill);
        return TRUE;
    }
    // The fill comes first so that the outline lies on top of it.
    if (brush)
        if (QPainter* p = d.ShapePainter(false, true))
            p->drawPath(fill);
    if (!thin && d.PenVisible())
        if (QPainter* p = d.ShapePainter(true, false))
            p->drawPath(outline);
    // Thin outlines go back to the logical points, since ThinPolyline adds the origins itself.
    if (thin && d.PenVisible()) {
        cursor = points;
        for (int i = 0; i < polygonCount; ++i) {
            d.ThinPolyline(cursor, counts[i], true);
            cursor += counts[i];
        }
    }
    return TRUE;
}

// ---- fills

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    // The mix set by rop2 plays no part here, as the mode is fixed.
    if (rect == nullptr || brush == nullptr || brush->IsNull())
        return;
    m_impl->FillDevice(m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom), m_impl->MakeQBrush(*brush),
        QPainter::CompositionMode_SourceOver);
}

// As the framework's own, this leaves the colour as the context's background colour.
void CDC::FillSolidRect(const RECT* rect, COLORREF color)
{
    if (rect == nullptr)
        return;
    SetBkColor(color);
    m_impl->FillSolidDevice(m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom), color);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color)
{
    // Built from a position and a size, while RECT holds right and bottom edges.
    const RECT rect { x, y, x + width, y + height };
    FillSolidRect(&rect, color);
}

void CDC::FrameRect(const RECT* rect, CBrush* brush)
{
    if (rect == nullptr || brush == nullptr || brush->IsNull())
        return;
    const QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.isEmpty())
        return;
    const QBrush qbrush = m_impl->MakeQBrush(*brush);
    const auto mode = QPainter::CompositionMode_SourceOver;
    // The frame is one device pixel thick in any mapping.
    m_impl->FillDevice(QRect(r.left(), r.top(), r.width(), 1), qbrush, mode);
    m_impl->FillDevice(QRect(r.left(), r.bottom(), r.width(), 1), qbrush, mode);
    // The sides leave out the top and bottom rows, which are already painted. At height 2 or less
    // there is nothing between them.
    if (r.height() > 2) {
        m_impl->FillDevice(QRect(r.left(), r.top() + 1, 1, r.height() - 2), qbrush, mode);
        m_impl->FillDevice(QRect(r.right(), r.top() + 1, 1, r.height() - 2), qbrush, mode);
    }
}

void CDC::InvertRect(const RECT* rect)
{
    if (rect == nullptr)
        return;
    // Inverting twice restores the pixels. The operation ignores the brush's colour.
    m_impl->FillDevice(m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom), QBrush(Qt::black),
        QPainter::RasterOp_NotDestination);
}

void CDC::Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (rect == nullptr)
        return;
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight)
{
    // The top and left lines stop one pixel short, so that the corners at the top right and bottom
    // left belong to the second colour. For size 10 they cover 0 to 8. Each call also sets the
    // background colour, which ends up as bottomRight.
    FillSolidRect(x, y, width - 1, 1, topLeft);
    FillSolidRect(x, y, 1, height - 1, topLeft);
    FillSolidRect(x + width - 1, y, 1, height, bottomRight);
    FillSolidRect(x, y + height - 1, width, 1, bottomRight);
}

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT flags)
{
    if (rect == nullptr || !m_impl->HasSurface())
        return FALSE;
    // Per ring (outer, inner): colours of the top-left and the bottom-right sides.
    struct Ring {
        int topLeft;
        int bottomRight;
    };
    // At most two rings, outer first. Each is drawn inside what the one before it left.
    std::vector<Ring> rings;
    // If both the raised and the sunken flag are set for a ring, raised wins.
    if (edge & BDR_RAISEDOUTER)
        rings.push_back({ COLOR_3DLIGHT, COLOR_3DDKSHADOW });
    else if (edge & BDR_SUNKENOUTER)
        rings.push_back({ COLOR_3DSHADOW, COLOR_3DHILIGHT });
    if (edge & BDR_RAISEDINNER)
        rings.push_back({ COLOR_3DHILIGHT, COLOR_3DSHADOW });
    else if (edge & BDR_SUNKENINNER)
        rings.push_back({ COLOR_3DDKSHADOW, COLOR_3DLIGHT });
    QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    for (const Ring& ring : rings) {
        // A small rectangle can be used up by the outer ring.
        if (r.width() <= 0 || r.height() <= 0)
            break;
        const COLORREF tl = GetSysColor(ring.topLeft);
        const COLORREF br = GetSysColor(ring.bottomRight);
        const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
        // Top and left stop before the far corners, which the right and bottom sides cover at full
        // length.
        if (flags & BF_TOP)
            m_impl->FillSolidDevice(QRect(l, t, w - 1, 1), tl);
        if (flags & BF_LEFT)
            m_impl->FillSolidDevice(QRect(l, t, 1, h - 1), tl);
        if (flags & BF_RIGHT)
            m_impl->FillSolidDevice(QRect(l + w - 1, t, 1, h), br);
        if (flags & BF_BOTTOM)
            m_impl->FillSolidDevice(QRect(l, t + h - 1, w, 1), br);
        // The rectangle shrinks only on the sides that were asked for, so a missing side leaves
        // its row or column to the next ring or the middle.
        r.adjust(
            flags & BF_LEFT ? 1 : 0, flags & BF_TOP ? 1 : 0, flags & BF_RIGHT ? -1 : 0, flags & BF_BOTTOM ? -1 : 0);
    }
    if (flags & BF_MIDDLE)
        m_impl->FillSolidDevice(r, GetSysColor(COLOR_3DFACE));
    // The caller gets back the area inside the edges in logical units. Its far corner is left +
    // width, as QRect::right() would be one less.
    if (flags & BF_ADJUST) {
        QPointF a = m_impl->UnmapF(r.left(), r.top());
        QPointF b = m_impl->UnmapF(r.left() + r.width(), r.top() + r.height());
        *rect = RECT { static_cast<LONG>(std::lround(a.x())), static_cast<LONG>(std::lround(a.y())),
            static_cast<LONG>(std::lround(b.x())), static_cast<LONG>(std::lround(b.y())) };
    }
    return TRUE;
}

void CDC::DrawFocusRect(const RECT* rect)
{
    // Works by reading and changing single pixels, so other paint devices get no focus rectangle.
    if (rect == nullptr || !m_impl->pixels.IsValid())
        return;
    const QRect r = m_impl->MapRect(rect->left, rect->top, rect->right, rect->bottom);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Every other pixel of the outline, inverted, so that a second call removes it.
    auto plot = [this](int x, int y) {
        // The choice depends on device coordinates, not on the rectangle's corner: (4, 6) is
        // inverted and (4, 7) is not.
        if ((x + y) % 2 == 0)
            m_impl->pixels.Plot(x, y, RGB(255, 255, 255), R2_XORPEN);
    };
    const int right = r.left() + r.width() - 1;
    const int bottom = r.top() + r.height() - 1;
    // Each pixel may be visited only once, since a second XOR would undo the first. Hence the
    // tests for a single row or column, and the sides that leave out the corners.
    for (int x = r.left(); x <= right; ++x) {
        plot(x, r.top());
        if (bottom != r.top())
            plot(x, bottom);
    }
    for (int y = r.top() + 1; y < bottom; ++y) {
        plot(r.left(), y);
        if (right != r.left())
            plot(right, y);
    }
}

BOOL CDC::FillRgn(CRgn* region, CBrush* brush)
{
    if (region == nullptr || brush == nullptr)
        return FALSE;
    // A region's rectangles are taken as device pixels and are not mapped.
    for (const RECT& r : region->GetRects())
        m_impl->FillDevice(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), m_impl->MakeQBrush(*brush),
            QPainter::CompositionMode_SourceOver);
    return TRUE;
}

BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height)
{
    // Beyond being meaningless, a zero width or height would keep the loops below from ending, as
    // it is their step.
    if (region == nullptr || brush == nullptr || width <= 0 || height <= 0)
        return FALSE;
    const QRegion& outer = PaintAccess::Region(*region);
    QRegion inner = outer;
    // A pixel stays in inner only if its neighbours at these distances, straight and diagonal, are
    // in the region too. A square from 0 to 10 with width and height 2 keeps 2 to 8, so the frame
    // is 2 pixels thick.
    for (int dx = -width; dx <= width; dx += width)
        for (int dy = -height; dy <= height; dy += height)
            inner = inner.intersected(outer.translated(dx, dy));
    CRgn frame;
    PaintAccess::SetRegion(frame, outer.subtracted(inner));
    return FillRgn(&frame, brush);
}

BOOL CDC::PaintRgn(CRgn* region)
{
    // Uses the selected brush; FillRgn checks the region.
    return FillRgn(region, m_impl->s.brush);
}

BOOL CDC::InvertRgn(CRgn* region)
{
    if (region == nullptr)
        return FALSE;
    // In device pixels, as in FillRgn; a second call brings the old pixels back.
    for (const RECT& r : region->GetRects())
        m_impl->FillDevice(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QBrush(Qt::black),
            QPainter::RasterOp_NotDestination);
    return TRUE;
}

BOOL CDC::GradientFill(
    const TRIVERTEX* vertices, ULONG vertexCount, const GRADIENT_RECT* rects, ULONG rectCount, ULONG mode)
{
    if (vertices == nullptr || rects == nullptr || !m_impl->HasSurface())
        return FALSE;
    // Only the two rectangle modes are handled; others, such as triangles, fail.
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)
        return FALSE;
    const bool vertical = mode == GRADIENT_FILL_RECT_V;
    for (ULONG i = 0; i < rectCount; ++i) {
        // Indices are checked as each rectangle is reached, so those before a bad one have already
        // been drawn.
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
            return FALSE;
        const TRIVERTEX& a = vertices[rects[i].UpperLeft];
        const TRIVERTEX& b = vertices[rects[i].LowerRight];
        const QPoint pa = m_impl->Map(a.x, a.y);
        const QPoint pb = m_impl->Map(b.x, b.y);
        const QRect area = DeviceRectOf(pa, pb);
        const int extent = vertical ? area.height() : area.width();
        // Colours run from the first vertex's side to the second's.
        const bool reversed = vertical ? pa.y() > pb.y() : pa.x() > pb.x();
        const TRIVERTEX& first = reversed ? b : a;
        const TRIVERTEX& second = reversed ? a : b;
        for (int k = 0; k < extent; ++k) {
            auto channel = [&](std::uint16_t c1, std::uint16_t c2) {
                // Channels have 16 bits and the high byte is used. From 0 to 0xFF00 over 4 strips
                // the values are 0, 63, 127 and 191, so the last strip stays short of the end
                // colour.
                return ((int(c1) + (int(c2) - int(c1)) * k / extent) >> 8) & 0xFF;
            };
            const COLORREF color = RGB(
                channel(first.Red, second.Red), channel(first.Green, second.Green), channel(first.Blue, second.Blue));
            const QRect strip = vertical ? QRect(area.left(), area.top() + k, area.width(), 1)
                                         : QRect(area.left() + k, area.top(), 1, area.height());
            m_impl->FillSolidDevice(strip, color);
        }
    }
    return TRUE;
}

// ---- pixels

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!SetPixelV(x, y, color))
        return CLR_INVALID;
    // The top byte is dropped, so a successful result cannot equal CLR_INVALID.
    return color & 0xFFFFFF;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color)
{
    Impl& d = *m_impl;
    const QPoint p = d.Map(x, y);
    if (d.pixels.IsValid()) {
        // A point outside the surface is reported as a failure, not silently skipped.
        if (p.x() < 0 || p.y() < 0 || p.x() >= d.width || p.y() >= d.height)
            return FALSE;
        // The copy mix is fixed, so the pen's mix does not alter the colour.
        d.pixels.Plot(p.x(), p.y(), color, R2_COPYPEN);
        return TRUE;
    }
    QPainter* painter = d.Painter();
    if (painter == nullptr)
        return FALSE;
    // On other devices the pixel is a square of one logical unit, but at least one device unit: a
    // scale of 3 gives 3 by 3.
    painter->fillRect(
        QRectF(p, QSizeF(std::max(1.0, d.LengthScale()), std::max(1.0, d.LengthScale()))), ToQColor(color));
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    const QPoint p = m_impl->Map(x, y);
    // The clip is held in device pixels, so the point is mapped before the test.
    if (m_impl->s.hasClip && !m_impl->s.clip->contains(p))
        return CLR_INVALID;
    return m_impl->pixels.Get(p.x(), p.y());
}

} // namespace win
