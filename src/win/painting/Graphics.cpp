/*
 * Draws shapes and text with float coordinates on a drawing context through the toolkit's painter.
 * Each drawing method first opens a Session, which saves the painter, sets clip, hints, blending
 * and transform from the graphics' current modes, and restores the painter when the method
 * returns. Without a painter the method draws nothing. The modes are read as the Session opens, so
 * a setter affects later calls only. ExcludeClipEllipse stores device pixels that the following
 * Sessions take out of the clip until ResetClip.
 */
#include "win/painting/Graphics.h"

#include "win/painting/CDC.h"
#include "win/painting/GraphicsBrush.h"
#include "win/painting/GraphicsFont.h"
#include "win/painting/GraphicsPen.h"
#include "win/painting/GraphicsStringFormat.h"
#include "win/painting/PaintAccess_p.h"
#include "win/painting/TextRecording_p.h"
#include "win/text/Cp932.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <cmath>
#include <vector>

namespace win {
namespace {

QColor ToQColor(ArgbColor color)
{
    // ArgbColor has the byte order of the toolkit's QRgb, so no channel moves, and fromRgba keeps
    // the alpha that blending needs.
    return QColor::fromRgba(color);
}

QRectF ToQRectF(const RectF& rect)
{
    return QRectF(rect.x, rect.y, rect.width, rect.height);
}

QPen ToQPen(const GraphicsPen& pen)
{
    return QPen(ToQColor(pen.GetColor()), pen.GetWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

Qt::Alignment HorizontalFlag(StringAlignment alignment)
{
    switch (alignment) {
    case StringAlignment::Center:
        return Qt::AlignHCenter;
    case StringAlignment::Far:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

Qt::Alignment VerticalFlag(StringAlignment alignment)
{
    switch (alignment) {
    case StringAlignment::Center:
        return Qt::AlignVCenter;
    case StringAlignment::Far:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

// The same placement in the flags of DrawText, for the text recorder.
UINT RecordedFormat(const GraphicsStringFormat& format)
{
    // Word breaking is set whatever the alignment, because DrawString wraps every text. Center and
    // Far, for example, give DT_CENTER | DT_BOTTOM | DT_WORDBREAK.
    const StringAlignment h = format.GetAlignment();
    const StringAlignment v = format.GetLineAlignment();
    const UINT horizontal = h == StringAlignment::Center ? DT_CENTER : h == StringAlignment::Far ? DT_RIGHT : DT_LEFT;
    const UINT vertical = v == StringAlignment::Center ? DT_VCENTER : v == StringAlignment::Far ? DT_BOTTOM : DT_TOP;
    return horizontal | vertical | DT_WORDBREAK;
}

COLORREF ToColorRef(ArgbColor color)
{
    // The alpha is dropped, since a COLORREF has no room for it: 0x80112233 becomes 0x00332211.
    return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

RECT Enclosing(const RectF& rect)
{
    // Rounds outward so that no part of the rectangle is lost: x 1.5 with width 2 gives left 1 and
    // right 4.
    return RECT { static_cast<LONG>(std::floor(rect.x)), static_cast<LONG>(std::floor(rect.y)),
        static_cast<LONG>(std::ceil(rect.x + rect.width)), static_cast<LONG>(std::ceil(rect.y + rect.height)) };
}

// The pixels whose centres lie inside an axis-aligned ellipse of device coordinates.
QRegion EllipsePixels(const QRectF& ellipse)
{
    // Builds one span per pixel row. For the ellipse 0,0 to 4,4, row 0 has its centre at 0.5, so
    // dy is -0.75 and half about 1.32, which gives pixels 1 to 2; row 1 gives pixels 0 to 3.
    const double rx = ellipse.width() / 2;
    const double ry = ellipse.height() / 2;
    if (rx <= 0 || ry <= 0)
        return QRegion();
    const QPointF centre = ellipse.center();
    std::vector<QRect> rows;
    const int first = static_cast<int>(std::floor(ellipse.top()));
    const int last = static_cast<int>(std::ceil(ellipse.bottom()));
    for (int row = first; row <= last; ++row) {
        const double dy = (row + 0.5 - centre.y()) / ry;
        // A row whose centre lies on or beyond the top or bottom edge holds no pixel, and skipping
        // it keeps the square root's argument positive.
        if (std::fabs(dy) >= 1)
            continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        const int left = static_cast<int>(std::ceil(centre.x() - half - 0.5));
        const int right = static_cast<int>(std::floor(centre.x() + half - 0.5));
        if (right >= left)
            rows.emplace_back(left, row, right - left + 1, 1);
    }
    // setRects needs rectangles sorted from the top that do not overlap; one span per row in
    // rising order meets this.
    QRegion pixels;
    pixels.setRects(rows.data(), static_cast<int>(rows.size()));
    return pixels;
}

} // namespace

// One drawing call: the context's painter with the graphics' modes, transform and clip, restored at the end
// so that the context draws on as before.
class Graphics::Session {
public:
    explicit Session(Graphics& graphics)
        : m_painter(PaintAccess::Painter(graphics.m_dc))
    {
        // A null painter stays null for the Session's life: the caller's test of the Session fails
        // and the destructor restores nothing.
        if (m_painter == nullptr)
            return;
        m_painter->save();
        // The excluded region is in device pixels and a painter reads a clip region through its
        // current transform, so this has to come before setWorldTransform below.
        if (graphics.m_excluded) {
            const QPaintDevice* device = m_painter->device();
            // A painter without a clip has nothing to subtract from, so the whole device stands in
            // as the base.
            const QRegion base = m_painter->hasClipping() ? m_painter->clipRegion()
                                                          : QRegion(0, 0, device->width(), device->height());
            m_painter->setClipRegion(base.subtracted(*graphics.m_excluded));
        }
        m_painter->setRenderHint(QPainter::Antialiasing, graphics.m_smoothing == SmoothingMode::AntiAlias);
        m_painter->setRenderHint(
            QPainter::TextAntialiasing, graphics.m_textHint == TextRenderingHint::AntiAlias);
        // Blends by alpha, whatever composition mode the context's own drawing left on the
        // painter.
        m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        // Replaces the painter's world transform rather than adding to it, so Placement must hold
        // the full way from logical units to device pixels.
        m_painter->setWorldTransform(graphics.Placement());
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session()
    {
        if (m_painter != nullptr)
            m_painter->restore();
    }

    explicit operator bool() const { return m_painter != nullptr; }
    QPainter* operator->() const { return m_painter; }

private:
    QPainter* m_painter;
};

Graphics::Graphics(CDC& dc)
    : m_dc(dc)
{
}

Graphics::~Graphics() = default;

// Logical units to device pixels. With no pixel offset a coordinate is a pixel's centre: smoothed drawing is
// moved by half a pixel to the toolkit's pixel centres, while its aliased drawing already fills the pixels whose
// cells start at or after a whole coordinate.
QTransform Graphics::Placement() const
{
    QTransform placement = PaintAccess::LogicalToDevice(m_dc);
    // Multiplying on the right applies the shift after the mapping, so it stays half a device
    // pixel at any scale: with a scale of 2, x 3 lands on 6.5.
    if (m_pixelOffset == PixelOffsetMode::None && m_smoothing == SmoothingMode::AntiAlias)
        placement *= QTransform::fromTranslate(0.5, 0.5);
    return placement;
}

void Graphics::DrawArc(const GraphicsPen& pen, const RectF& rect, float start, float sweep)
{
    Session s(*this);
    if (!s)
        return;
    // The toolkit counts angles anticlockwise, so start and sweep are both negated: start 90 with
    // sweep 90 runs from 6 o'clock to 9 o'clock. Without arcMoveTo, arcTo would first draw a line
    // from the path's origin to the arc.
    const QRectF box = ToQRectF(rect);
    QPainterPath arc;
    arc.arcMoveTo(box, -start);
    arc.arcTo(box, -start, -sweep);
    s->strokePath(arc, ToQPen(pen));
}

void Graphics::DrawLine(const GraphicsPen& pen, PointF from, PointF to)
{
    Session s(*this);
    if (!s)
        return;
    s->setPen(ToQPen(pen));
    s->drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
}

void Graphics::DrawEllipse(const GraphicsPen& pen, const RectF& rect)
{
    Session s(*this);
    if (!s)
        return;
    s->setPen(ToQPen(pen));
    // drawEllipse also fills with the painter's brush, so a brush left by the context must be
    // cleared to get the outline alone.
    s->setBrush(Qt::NoBrush);
    s->drawEllipse(ToQRectF(rect));
}

void Graphics::FillEllipse(const GraphicsBrush& brush, const RectF& rect)
{
    Session s(*this);
    if (!s)
        return;
    // Without this the painter's current pen would add an outline around the filled shape.
    s->setPen(Qt::NoPen);
    s->setBrush(ToQColor(brush.GetColor()));
    s->drawEllipse(ToQRectF(rect));
}

void Graphics::FillPolygon(const GraphicsBrush& brush, const PointF* points, int count)
{
    // Fewer than three points enclose no area.
    if (points == nullptr || count < 3)
        return;
    Session s(*this);
    if (!s)
        return;
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i)
        polygon.append(QPointF(points[i].x, points[i].y));
    s->setPen(Qt::NoPen);
    s->setBrush(ToQColor(brush.GetColor()));
    s->drawPolygon(polygon, Qt::OddEvenFill);
}

void Graphics::FillRectangle(const GraphicsBrush& brush, const RectF& rect)
{
    Session s(*this);
    if (!s)
        return;
    // fillRect with a colour uses neither pen nor brush, so none is set here.
    s->fillRect(ToQRectF(rect), ToQColor(brush.GetColor()));
}

void Graphics::DrawString(const std::string& text, const GraphicsFont& font, const RectF& rect,
    const GraphicsStringFormat& format, const GraphicsBrush& brush)
{
    Session s(*this);
    if (!s)
        return;
    // The recorder gets the text in its original cp932 bytes and the box in logical units, before
    // the mapping. It is reached only when there is a painter to draw with.
    if (recording::Active()) {
        const RECT box = Enclosing(rect);
        recording::TextDrawn(m_dc, text, box.left, box.top, &box, RecordedFormat(format),
            recording::TextLook { font.GetDescription(), ToColorRef(brush.GetColor()), 0, TRANSPARENT });
    }
    // A copy, so the antialiasing preference set below does not stay on the caller's font.
    QFont resolved = font.Resolved();
    if (m_textHint == TextRenderingHint::AntiAlias)
        resolved.setStyleStrategy(QFont::PreferAntialias);
    const QRectF box = ToQRectF(rect);
    // The box is read through the Session's transform, so it is in logical units. Intersecting
    // keeps the context's clip and the excluded pixels in force; replacing is for a painter that
    // has no clip yet.
    s->setClipRect(box, s->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    s->setFont(resolved);
    s->setPen(ToQColor(brush.GetColor()));
    const Qt::Alignment alignment = HorizontalFlag(format.GetAlignment()) | VerticalFlag(format.GetLineAlignment());
    s->drawText(box, static_cast<int>(alignment) | Qt::TextWordWrap, QString::fromUtf8(Cp932ToUtf8(text)));
}

void Graphics::ExcludeClipEllipse(const RectF& rect)
{
    // Mapped with the mapping and modes of this moment: a later change of either does not move the
    // excluded pixels. Repeated calls add up, as each new ellipse is united with the earlier ones.
    const QRegion pixels = EllipsePixels(Placement().mapRect(ToQRectF(rect)));
    if (m_excluded)
        *m_excluded = m_excluded->united(pixels);
    else
        m_excluded = std::make_unique<QRegion>(pixels);
}

void Graphics::ResetClip()
{
    m_excluded.reset();
}

} // namespace win
