/*
 * Copies pixels between contexts and fills rectangles with pattern operations. BitBlt is a
 * StretchBlt with equal sizes, and StretchBlt passes raster codes that need no source on to
 * PatBlt. Source and target rectangles are each mapped by their own context, then the target's
 * painter combines them in the mode found for the raster code. TransparentBlt takes a path of its
 * own: it clears the pixels of the key colour in a copy of the source and draws the rest.
 */
#include "win/painting/CDC.h"

#include "win/painting/CDCImpl_p.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QRegion>

namespace win {
namespace {

// False means that the code has no source operation here, and mode is then left unset. StretchBlt
// must not use it in that case.
bool CompositionOfBlt(DWORD rop, QPainter::CompositionMode& mode)
{
    switch (rop) {
    case SRCCOPY:
        mode = QPainter::CompositionMode_Source;
        return true;
    case SRCPAINT:
        mode = QPainter::RasterOp_SourceOrDestination;
        return true;
    case SRCAND:
        mode = QPainter::RasterOp_SourceAndDestination;
        return true;
    case SRCINVERT:
        mode = QPainter::RasterOp_SourceXorDestination;
        return true;
    case SRCERASE:
        mode = QPainter::RasterOp_SourceAndNotDestination;
        return true;
    case NOTSRCCOPY:
        mode = QPainter::RasterOp_NotSource;
        return true;
    case NOTSRCERASE:
        mode = QPainter::RasterOp_NotSourceAndNotDestination;
        return true;
    case MERGEPAINT:
        mode = QPainter::RasterOp_NotSourceOrDestination;
        return true;
    default:
        return false;
    }
}

bool IsMonochrome(const CBitmap* bitmap)
{
    return bitmap != nullptr && bitmap->GetBitsPerPixel() == 1;
}

// A monochrome source in colour: 0 bits take the text colour, 1 bits the background colour.
QImage Colourised(const QImage& mono, COLORREF text, COLORREF background)
{
    const QRgb zero = qRgb(GetRValue(text), GetGValue(text), GetBValue(text));
    const QRgb one = qRgb(GetRValue(background), GetGValue(background), GetBValue(background));
    // The conversion gives a separate image, so the source's pixels stay as they are. Black has
    // grey value 0 and takes the text colour, white has 255 and takes the background colour.
    QImage colour = mono.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < colour.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(colour.scanLine(row));
        for (int col = 0; col < colour.width(); ++col)
            line[col] = qGray(line[col]) < 128 ? zero : one;
    }
    return colour;
}

} // namespace

// Null when the surface is not made of accessible pixels, such as a bare paint device. The
// transfers then fail.
const QImage* CDC::Impl::SourceImage() const
{
    return pixels.IsValid() ? surface.get() : nullptr;
}

// ---- bit-block transfers

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    Impl& d = *m_impl;
    if (!d.HasSurface())
        return FALSE;
    // MapRect sorts the corners, so negative sizes work: in text mode with zero origins, x 10 and
    // width -4 cover columns 6 to 9.
    const QRect r = d.MapRect(x, y, x + width, y + height);
    switch (rop) {
    case PATCOPY:
        d.FillDevice(r, d.MakeQBrush(*d.s.brush), QPainter::CompositionMode_Source);
        return TRUE;
    case PATINVERT:
        d.FillDevice(r, d.MakeQBrush(*d.s.brush), QPainter::RasterOp_SourceXorDestination);
        return TRUE;
    case NOTPATCOPY:
        d.FillDevice(r, d.MakeQBrush(*d.s.brush), QPainter::RasterOp_NotSource);
        return TRUE;
    case DSTINVERT:
        // The operation reads the destination alone; the black brush just marks the area.
        d.FillDevice(r, QBrush(Qt::black), QPainter::RasterOp_NotDestination);
        return TRUE;
    case BLACKNESS:
        d.FillSolidDevice(r, RGB(0, 0, 0));
        return TRUE;
    case WHITENESS:
        d.FillSolidDevice(r, RGB(255, 255, 255));
        return TRUE;
    default:
        // Codes that StretchBlt could not match and that have no case above end here as a failure.
        return FALSE;
    }
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
    int sourceHeight, DWORD rop)
{
    QPainter::CompositionMode mode;
    if (!CompositionOfBlt(rop, mode))
        return PatBlt(x, y, width, height, rop);
    // The source is looked at only now, since pattern operations may come with a null one.
    const QImage* image = source != nullptr ? source->m_impl->SourceImage() : nullptr;
    if (image == nullptr || !m_impl->HasSurface())
        return FALSE;
    const QRect target = m_impl->MapRect(x, y, x + width, y + height);
    const QRect from = source->m_impl->MapRect(xSource, ySource, xSource + sourceWidth, ySource + sourceHeight);
    // An area without pixels counts as done, not as a failure.
    if (target.isEmpty() || from.isEmpty())
        return TRUE;
    QPainter* p = m_impl->Painter();
    if (p == nullptr)
        return FALSE;
    p->setCompositionMode(mode);
    // Colours are applied only on the way from monochrome to colour, and they are the target
    // context's. Between two monochrome bitmaps the pixels are copied without them.
    if (IsMonochrome(source->m_impl->s.bitmap) && !IsMonochrome(m_impl->s.bitmap))
        p->drawImage(target, Colourised(image->copy(from), m_impl->s.textColor, m_impl->s.bkColor));
    // A copy within one surface reads a copy of the source, as the areas may overlap.
    else if (m_impl->surface && image->constBits() == m_impl->surface->constBits())
        p->drawImage(target, image->copy(from));
    else
        p->drawImage(target, *image, from);
    return TRUE;
}

BOOL CDC::TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
    int sourceHeight, UINT transparentColor)
{
    const QImage* image = source != nullptr ? source->m_impl->SourceImage() : nullptr;
    // Unlike StretchBlt, this refuses zero and negative sizes.
    if (image == nullptr || !m_impl->HasSurface() || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return FALSE;
    const QRect from = source->m_impl->MapRect(xSource, ySource, xSource + sourceWidth, ySource + sourceHeight);
    // The source area must lie wholly inside the source image; it is not clipped.
    if (!image->rect().contains(from))
        return FALSE;
    // ARGB32 gives each pixel an alpha value, so writing 0 to a pixel makes it fully transparent.
    QImage piece = image->copy(from).convertToFormat(QImage::Format_ARGB32);
    // The alpha bits are masked off below, so only red, green and blue are compared.
    const QRgb key = qRgb(GetRValue(transparentColor), GetGValue(transparentColor), GetBValue(transparentColor));
    for (int row = 0; row < piece.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(piece.scanLine(row));
        for (int col = 0; col < piece.width(); ++col)
            if ((line[col] & 0xFFFFFF) == (key & 0xFFFFFF))
                line[col] = 0;
    }
    QPainter* p = m_impl->Painter();
    if (p == nullptr)
        return FALSE;
    p->drawImage(m_impl->MapRect(x, y, x + width, y + height), piece);
    return TRUE;
}

} // namespace win
