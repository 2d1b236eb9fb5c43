/*
 * Draws the halftone border shown while dragging and builds brushes from 8 by 8 bit patterns. Both
 * use PatternImage, the border with fixed black and white and the brushes with the context's text
 * and background colours. The border is combined with the surface by XOR, so drawing it a second
 * time removes it.
 */
#include "win/painting/CDC.h"

#include "win/painting/CDCImpl_p.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>

#include <array>

namespace win {
namespace {

constexpr int kPatternSize = 8;

// The top bit of each row is the leftmost pixel: 0x55 starts with zeros, then alternates.
QImage PatternImage(const std::array<BYTE, 8>& rows, QRgb zeros, QRgb ones)
{
    QImage image(kPatternSize, kPatternSize, QImage::Format_RGB32);
    for (int y = 0; y < kPatternSize; ++y)
        for (int x = 0; x < kPatternSize; ++x)
            image.setPixel(x, y, (rows[std::size_t(y)] & (0x80 >> x)) != 0 ? ones : zeros);
    return image;
}

// White where the border is inverted, black where it stays.
const QBrush& HalftoneBrush()
{
    static const QBrush brush(
        PatternImage({ 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA }, qRgb(0, 0, 0), qRgb(255, 255, 255)));
    return brush;
}

} // namespace

QBrush CDC::Impl::PatternQBrush(const CBrush& brush) const
{
    return QBrush(PatternImage(brush.GetPattern(), ToQColor(s.textColor).rgb(), ToQColor(s.bkColor).rgb()));
}

void CDC::DrawDragRect(const RECT* rect, SIZE size, const RECT* lastRect, SIZE lastSize)
{
    Impl& d = *m_impl;
    if (!d.HasSurface())
        return;
    const auto invertBorder = [&d](const RECT* r, SIZE border) {
        if (r == nullptr || border.cx <= 0 || border.cy <= 0)
            return;
        const QRect outer = d.MapRect(r->left, r->top, r->right, r->bottom);
        if (outer.isEmpty())
            return;
        const int cx = int(border.cx);
        const int cy = int(border.cy);
        const auto fill
            = [&d](const QRect& band) { d.FillDevice(band, HalftoneBrush(), QPainter::RasterOp_SourceXorDestination); };
        // The border leaves no interior here, and separate bands would overlap and cancel each
        // other under XOR. Width 10 with cx 5 is such a case.
        if (outer.width() <= 2 * cx || outer.height() <= 2 * cy) {
            fill(outer);
            return;
        }
        // Four bands that cover each pixel of the border once.
        fill(QRect(outer.left(), outer.top(), outer.width(), cy));
        // QRect::bottom() is the last row inside, hence the + 1: top 0, height 20 and cy 2 start
        // this band at row 18.
        fill(QRect(outer.left(), outer.bottom() + 1 - cy, outer.width(), cy));
        fill(QRect(outer.left(), outer.top() + cy, cx, outer.height() - 2 * cy));
        fill(QRect(outer.right() + 1 - cx, outer.top() + cy, cx, outer.height() - 2 * cy));
    };
    // The former border goes first, which works only if the caller passes the rectangle and size
    // it was drawn with.
    invertBorder(lastRect, lastSize);
    invertBorder(rect, size);
}

} // namespace win
