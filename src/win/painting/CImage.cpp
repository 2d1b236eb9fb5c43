/*
 * Decodes a picture file into a QImage and paints it stretched through the painter of a drawing
 * context. Load replaces the picture, and the other methods work on whatever it left, which is an
 * empty image after a failure.
 */
#include "win/painting/CImage.h"

#include "win/kernel/QtApplication_p.h"
#include "win/painting/CDC.h"
#include "win/painting/DibLimits.h"
#include "win/painting/PaintAccess_p.h"
#include "win/text/Cp932.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdint>

namespace win {

struct CImage::Impl {
    QImage image;
};

CImage::CImage()
    : m_impl(std::make_unique<Impl>())
{
}

CImage::~CImage() = default;

BOOL CImage::Load(const std::string& path)
{
    // The old picture goes first, so that each early return below leaves the image empty.
    Destroy();
    // The readers of the formats are plugins, found through the application.
    EnsureQtApplication();
    QImageReader reader(QString::fromStdString(Cp932ToUtf8(path)));
    const QSize size = reader.size();
    // A header that names more pixels than any picture may have is refused before the pixels are made.
    if (size.isValid() && std::uint64_t(size.width()) * std::uint64_t(size.height()) > kMaxDibPixels)
        return FALSE;
    QImage image = reader.read();
    if (image.isNull())
        return FALSE;
    // Two pixel formats remain after loading: premultiplied for pictures with alpha, plain RGB for
    // the rest.
    m_impl->image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                  : QImage::Format_RGB32);
    return m_impl->image.isNull() ? FALSE : TRUE;
}

void CImage::Destroy()
{
    m_impl->image = QImage();
}

bool CImage::IsNull() const
{
    return m_impl->image.isNull();
}

int CImage::GetWidth() const
{
    return m_impl->image.width();
}

int CImage::GetHeight() const
{
    return m_impl->image.height();
}

BOOL CImage::StretchBlt(CDC* dc, const RECT& destination) const
{
    if (dc == nullptr || IsNull())
        return FALSE;
    QPainter* painter = PaintAccess::Painter(*dc);
    if (painter == nullptr)
        return FALSE;
    const QRect target = PaintAccess::DeviceRect(*dc, destination);
    // An empty target has nothing to draw but still counts as success.
    if (!target.isEmpty())
        painter->drawImage(target, m_impl->image);
    return TRUE;
}

} // namespace win
