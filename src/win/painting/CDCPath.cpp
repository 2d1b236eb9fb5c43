// The drawing context's path: figures collected between BeginPath and
// EndPath, turned into a region.
#include "win/painting/CDCImpl_p.h"

#include "win/painting/PaintAccess_p.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace win {

// No Path object means no path, an open one is collecting figures, and a closed one waits for
// PathToRegion.
struct CDC::Impl::Path {
    QPainterPath figures;
    bool open = true;
};

bool CDC::Impl::RecordsPath() const
{
    return path && path->open;
}

void CDC::Impl::AddToPath(const QPainterPath& figures)
{
    // Check RecordsPath first, as the pointer is used without a test.
    path->figures.addPath(figures);
}

BOOL CDC::BeginPath()
{
    // An earlier path is dropped, open or closed.
    m_impl->path = std::make_shared<Impl::Path>();
    return TRUE;
}

BOOL CDC::EndPath()
{
    if (!m_impl->RecordsPath())
        return FALSE;
    m_impl->path->open = false;
    return TRUE;
}

BOOL CDC::AbortPath()
{
    m_impl->path.reset();
    return TRUE;
}

namespace {

// The pixels whose centres the figures cover, row by row as runs.
QRegion RasterRegion(const QPainterPath& figures)
{
    const QRect box = figures.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    if (box.isEmpty())
        return QRegion();
    QImage mask(box.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner block ends the painter before the mask is read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Moves the box's corner to the mask's origin; the runs add it back.
        painter.translate(-box.topLeft());
        painter.fillPath(figures, Qt::black);
    }
    QList<QRect> runs;
    for (int y = 0; y < mask.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < mask.width();) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && qAlpha(row[x]) != 0)
                ++x;
            runs.append(QRect(box.left() + start, box.top() + y, x - start, 1));
        }
    }
    QRegion region;
    // setRects needs rectangles sorted by row, then column, without overlap, which the scan order
    // provides. Opaque pixels 1, 2 and 4 of a row give two runs, of lengths 2 and 1.
    region.setRects(runs.constData(), int(runs.size()));
    return region;
}

} // namespace

BOOL CDC::PathToRegion(CRgn* region)
{
    Impl& d = *m_impl;
    if (region == nullptr || !d.path || d.path->open)
        return FALSE;
    QPainterPath figures = d.path->figures;
    // The fill mode that counts is the one set now, not the one during recording.
    figures.setFillRule(d.s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    PaintAccess::SetRegion(*region, RasterRegion(figures));
    // The path is used up, so a second call fails until another has been recorded.
    d.path.reset();
    return TRUE;
}

} // namespace win
