#include "win/testing/ReferenceMeters.h"

#include "win/painting/FontAccess_p.h"
#include "win/text/Cp932.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRegion>

#include <cmath>

namespace win::testing {
namespace {

QColor ReferenceColour(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QRectF ReferenceRectF(const RECT& rect)
{
    return QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QRect ReferenceRect(const RECT& rect)
{
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QPen ReferencePen(COLORREF color, float width)
{
    return QPen(ReferenceColour(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// The pixels whose centres lie inside the ellipse of a box given in pixel centres.
QRegion ReferenceEllipsePixels(const QRectF& ellipse)
{
    const double rx = ellipse.width() / 2;
    const double ry = ellipse.height() / 2;
    if (rx <= 0 || ry <= 0)
        return QRegion();
    const QPointF centre = ellipse.center();
    std::vector<QRect> rows;
    for (int row = static_cast<int>(std::floor(ellipse.top())); row <= static_cast<int>(std::ceil(ellipse.bottom()));
         ++row) {
        const double dy = (row + 0.5 - centre.y()) / ry;
        if (std::fabs(dy) >= 1)
            continue;
        const double half = rx * std::sqrt(1 - dy * dy);
        const int left = static_cast<int>(std::ceil(centre.x() - half - 0.5));
        const int right = static_cast<int>(std::floor(centre.x() + half - 0.5));
        if (right >= left)
            rows.emplace_back(left, row, right - left + 1, 1);
    }
    QRegion pixels;
    pixels.setRects(rows.data(), static_cast<int>(rows.size()));
    return pixels;
}

Qt::Alignment ReferenceAlignment(ReferenceMeters::Alignment alignment)
{
    switch (alignment) {
    case ReferenceMeters::Alignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case ReferenceMeters::Alignment::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    default:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    }
}

// Smoothed drawing on pixel centres.
void BeginSmoothed(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setTransform(QTransform::fromTranslate(0.5, 0.5));
}

void DrawReferenceArc(QPainter& painter, const ReferenceMeters::Arc& arc)
{
    const QRectF box = ReferenceRectF(arc.box);
    QPainterPath path;
    path.arcMoveTo(box, -arc.start);
    path.arcTo(box, -arc.start, -arc.sweep);
    painter.strokePath(path, ReferencePen(arc.color, arc.width));
}

void DrawReferenceText(QPainter& painter, const ReferenceMeters::Text& text)
{
    const QRectF box = ReferenceRectF(text.box);
    if (!text.transparent)
        painter.fillRect(box, ReferenceColour(text.back));
    QFont font = FontAccess::Resolve(text.font);
    font.setStyleStrategy(QFont::PreferAntialias);
    painter.save();
    painter.setClipRect(box);
    painter.setFont(font);
    painter.setPen(ReferenceColour(text.color));
    painter.drawText(box, static_cast<int>(ReferenceAlignment(text.alignment)) | Qt::TextWordWrap,
        QString::fromUtf8(Cp932ToUtf8(text.text)));
    painter.restore();
}

void DrawReferenceTicks(QPainter& painter, const ReferenceMeters::Ticks& ticks)
{
    const QRegion outside = QRegion(0, 0, painter.device()->width(), painter.device()->height())
                                .subtracted(ReferenceEllipsePixels(ReferenceRectF(ticks.excluded).translated(0.5, 0.5)));
    painter.save();
    // The region is in pixels, before the half-pixel move.
    painter.resetTransform();
    painter.setClipRegion(outside);
    painter.setTransform(QTransform::fromTranslate(0.5, 0.5));
    painter.setPen(ReferencePen(ticks.color, ticks.width));
    for (const auto& segment : ticks.segments)
        painter.drawLine(QPointF(segment[0].x, segment[0].y), QPointF(segment[1].x, segment[1].y));
    painter.restore();
}

void DrawReferenceDial(QPainter& painter, const ReferenceMeters::Dial& dial)
{
    const RECT& frame = dial.frame;
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.resetTransform();
    painter.fillRect(QRect(frame.left, frame.top, frame.right - frame.left + 1, frame.bottom - frame.top + 1),
        ReferenceColour(dial.back));
    painter.setPen(QPen(ReferenceColour(dial.frameColor), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ReferenceRect(frame));
    BeginSmoothed(painter);
    for (const ReferenceMeters::Arc& zone : dial.zones)
        DrawReferenceArc(painter, zone);
    for (const ReferenceMeters::Text& text : dial.texts)
        DrawReferenceText(painter, text);
    for (const ReferenceMeters::Ticks& ticks : dial.ticks)
        DrawReferenceTicks(painter, ticks);
    DrawReferenceArc(painter, dial.scale);
}

void DrawReferenceNeedle(QPainter& painter, const ReferenceMeters::Needle& needle)
{
    BeginSmoothed(painter);
    QPolygonF polygon;
    for (const POINT p : needle.polygon)
        polygon.append(QPointF(p.x, p.y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ReferenceColour(needle.color));
    painter.drawPolygon(polygon, Qt::OddEvenFill);
    const QRectF cap = ReferenceRectF(needle.cap);
    painter.setBrush(ReferenceColour(needle.capColor));
    painter.drawEllipse(cap);
    painter.setPen(ReferencePen(RGB(0, 0, 0), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(cap);
    DrawReferenceText(painter, needle.value);
}

} // namespace

struct ReferenceMeters::Impl {
    QImage image;
    QImage picture;
    std::vector<Dial> dials;
    std::vector<RECT> lastBoxes;
};

ReferenceMeters::ReferenceMeters(int width, int height, std::vector<Dial> dials)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->image = QImage(width, height, QImage::Format_RGB32);
    m_impl->image.fill(Qt::white);
    m_impl->picture = m_impl->image;
    m_impl->dials = std::move(dials);
    QPainter painter(&m_impl->picture);
    for (const Dial& dial : m_impl->dials) {
        DrawReferenceDial(painter, dial);
        m_impl->lastBoxes.push_back(dial.needle.box);
    }
}

ReferenceMeters::~ReferenceMeters() = default;

void ReferenceMeters::PaintFull()
{
    QPainter painter(&m_impl->image);
    for (std::size_t i = 0; i < m_impl->dials.size(); ++i) {
        DrawReferenceDial(painter, m_impl->dials[i]);
        DrawReferenceNeedle(painter, m_impl->dials[i].needle);
        m_impl->lastBoxes[i] = m_impl->dials[i].needle.box;
    }
}

void ReferenceMeters::SetNeedle(std::size_t dial, const Needle& needle)
{
    m_impl->dials.at(dial).needle = needle;
}

void ReferenceMeters::PaintRefresh()
{
    QPainter painter(&m_impl->image);
    for (std::size_t i = 0; i < m_impl->dials.size(); ++i) {
        const Needle& needle = m_impl->dials[i].needle;
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& area : { ReferenceRect(needle.box).united(ReferenceRect(m_impl->lastBoxes[i])),
                 ReferenceRect(needle.value.box) })
            painter.drawImage(area, m_impl->picture, area);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        DrawReferenceNeedle(painter, needle);
        m_impl->lastBoxes[i] = needle.box;
    }
}

COLORREF ReferenceMeters::GetPixel(int x, int y) const
{
    const QRgb rgb = m_impl->image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace win::testing
