#include "win/testing/ReferencePolylines.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

namespace win::testing {

struct ReferencePolylines::Impl {
    QImage image;
    std::vector<std::vector<QPointF>> points;
    std::vector<QColor> colors;
};

ReferencePolylines::ReferencePolylines(int width, int height, const std::vector<Line>& lines)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->image = QImage(width, height, QImage::Format_RGB32);
    for (const Line& line : lines) {
        std::vector<QPointF> points;
        points.reserve(line.points.size());
        // Pixel centres, as the layer's own lines step through them.
        for (const POINT p : line.points)
            points.emplace_back(p.x + 0.5, p.y + 0.5);
        m_impl->points.push_back(std::move(points));
        m_impl->colors.emplace_back(GetRValue(line.color), GetGValue(line.color), GetBValue(line.color));
    }
}

ReferencePolylines::~ReferencePolylines() = default;

void ReferencePolylines::Paint(const RECT& area, const RECT& clip)
{
    QPainter painter(&m_impl->image);
    painter.setClipRect(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    painter.fillRect(area.left, area.top, area.right - area.left, area.bottom - area.top, Qt::white);
    for (std::size_t i = 0; i < m_impl->points.size(); ++i) {
        painter.setPen(QPen(m_impl->colors[i], 1));
        painter.drawPolyline(m_impl->points[i].data(), static_cast<int>(m_impl->points[i].size()));
    }
}

COLORREF ReferencePolylines::GetPixel(int x, int y) const
{
    const QRgb rgb = m_impl->image.pixel(x, y);
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

} // namespace win::testing
