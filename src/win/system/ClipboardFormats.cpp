#include "win/system/ClipboardFormats_p.h"

#include "win/painting/DibTypes.h"
#include "win/painting/EnhMetaFile.h"
#include "win/system/Clipboard.h"
#include "win/text/Cp932.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>

#include <cstring>

namespace win {

namespace {

const QStringList& EnhMetaFileTypes()
{
    static const QStringList types { QStringLiteral("image/emf"), QStringLiteral("image/x-emf") };
    return types;
}

const QStringList& WinMetaFileTypes()
{
    static const QStringList types { QStringLiteral("image/wmf"), QStringLiteral("image/x-wmf") };
    return types;
}

const QString& BmpType()
{
    static const QString type = QStringLiteral("image/bmp");
    return type;
}

// The program's own METAFILEPICT block, so that its mapping mode and extents survive.
const QString& MetaFilePictType()
{
    static const QString type = QStringLiteral("application/x-zelmora-metafilepict");
    return type;
}

QString RegisteredType(UINT format)
{
    const std::string name = GetClipboardFormatName(format);
    return name.empty() ? QString() : QStringLiteral("application/x-zelmora-") + QString::fromUtf8(Cp932ToUtf8(name));
}

QByteArray FirstOf(const QMimeData& data, const QStringList& types)
{
    for (const QString& type : types) {
        if (data.hasFormat(type))
            return data.data(type);
    }
    return QByteArray();
}

bool HasAny(const QMimeData& data, const QStringList& types)
{
    for (const QString& type : types) {
        if (data.hasFormat(type))
            return true;
    }
    return false;
}

std::string Bytes(const QByteArray& bytes)
{
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QByteArray ToBytes(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool IsPictureImageType(const QString& type)
{
    return type.startsWith(QStringLiteral("image/")) && !EnhMetaFileTypes().contains(type)
        && !WinMetaFileTypes().contains(type);
}

// An image another program offers (a PNG, a JPEG, the toolkit's own image).
QImage OfferedImage(const QMimeData& data)
{
    if (data.hasImage()) {
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull())
            return image;
    }
    for (const QString& type : data.formats()) {
        if (!IsPictureImageType(type) || type == BmpType())
            continue;
        QImage image;
        if (image.loadFromData(data.data(type)))
            return image;
    }
    return QImage();
}

bool HasOfferedImage(const QMimeData& data)
{
    if (data.hasImage())
        return true;
    for (const QString& type : data.formats()) {
        if (IsPictureImageType(type))
            return true;
    }
    return false;
}

// A 24-bit packed DIB of the image, rows from the bottom.
std::string DibOfImage(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int width = image.width();
    const int height = image.height();
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    BITMAPINFOHEADER header;
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * static_cast<std::size_t>(height));
    std::string dib(sizeof header + header.biSizeImage, '\0');
    std::memcpy(dib.data(), &header, sizeof header);
    for (int y = 0; y < height; ++y) {
        const uchar* from = image.constScanLine(y);
        char* to = dib.data() + sizeof header + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            to[x * 3] = static_cast<char>(from[x * 3 + 2]);
            to[x * 3 + 1] = static_cast<char>(from[x * 3 + 1]);
            to[x * 3 + 2] = static_cast<char>(from[x * 3]);
        }
    }
    return dib;
}

bool ReadDib(const QMimeData& data, std::string& bytes)
{
    if (data.hasFormat(BmpType())) {
        const QByteArray file = data.data(BmpType());
        if (file.size() > static_cast<qsizetype>(sizeof(BITMAPFILEHEADER)) && file.startsWith("BM")) {
            bytes = Bytes(file.mid(sizeof(BITMAPFILEHEADER)));
            return true;
        }
    }
    const QImage image = OfferedImage(data);
    if (image.isNull())
        return false;
    bytes = DibOfImage(image);
    return true;
}

// The packed DIB behind a BMP file header; false when the bytes are no DIB.
bool WriteDib(QMimeData& data, const std::string& dib)
{
    BITMAPINFOHEADER header;
    if (dib.size() < sizeof(DWORD))
        return false;
    std::memcpy(&header.biSize, dib.data(), sizeof(DWORD));
    if (header.biSize < sizeof(BITMAPCOREHEADER) || header.biSize > dib.size())
        return false;
    std::size_t colours = 0;
    if (header.biSize >= sizeof(BITMAPINFOHEADER)) {
        std::memcpy(&header, dib.data(), sizeof header);
        colours = header.biClrUsed != 0 ? header.biClrUsed : (header.biBitCount <= 8 ? 1u << header.biBitCount : 0);
        colours *= sizeof(RGBQUAD);
    } else {
        BITMAPCOREHEADER core;
        std::memcpy(&core, dib.data(), sizeof core);
        colours = core.bcBitCount <= 8 ? (std::size_t(1) << core.bcBitCount) * sizeof(RGBTRIPLE) : 0;
    }
    BITMAPFILEHEADER file;
    file.bfType = kBitmapFileType;
    file.bfSize = static_cast<DWORD>(sizeof file + dib.size());
    file.bfOffBits = static_cast<DWORD>(sizeof file + header.biSize + colours);
    QByteArray bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(ToBytes(dib));
    data.setData(BmpType(), bytes);
    return true;
}

bool ReadMetaFilePict(const QMimeData& data, std::string& bytes)
{
    if (data.hasFormat(MetaFilePictType())) {
        bytes = Bytes(data.data(MetaFilePictType()));
        return true;
    }
    if (!HasAny(data, WinMetaFileTypes()))
        return false;
    bytes = MetaFilePictOfWinMetaFile(Bytes(FirstOf(data, WinMetaFileTypes())));
    return true;
}

bool WriteMetaFilePict(QMimeData& data, const std::string& block)
{
    METAFILEPICT picture;
    std::string bits;
    if (!ParseMetaFilePict(block, picture, bits))
        return false;
    data.setData(MetaFilePictType(), ToBytes(block));
    for (const QString& type : WinMetaFileTypes())
        data.setData(type, ToBytes(bits));
    return true;
}

} // namespace

QImage ReadImage(const QMimeData& data)
{
    if (!data.hasImage() && data.hasFormat(BmpType())) {
        QImage image;
        if (image.loadFromData(data.data(BmpType()), "BMP"))
            return image;
    }
    return OfferedImage(data);
}

bool HasFormat(const QMimeData& data, UINT format)
{
    switch (format) {
    case CF_TEXT:
        return data.hasText();
    case CF_BITMAP:
    case CF_DIB:
        return data.hasFormat(BmpType()) || HasOfferedImage(data);
    case CF_ENHMETAFILE:
        return HasAny(data, EnhMetaFileTypes());
    case CF_METAFILEPICT:
        return data.hasFormat(MetaFilePictType()) || HasAny(data, WinMetaFileTypes());
    default: {
        const QString type = RegisteredType(format);
        return !type.isEmpty() && data.hasFormat(type);
    }
    }
}

bool ReadFormat(const QMimeData& data, UINT format, std::string& bytes)
{
    if (!HasFormat(data, format))
        return false;
    switch (format) {
    case CF_TEXT:
        bytes = Utf8ToCp932(data.text().toStdString());
        return true;
    case CF_BITMAP:
    case CF_DIB:
        return ReadDib(data, bytes);
    case CF_ENHMETAFILE:
        bytes = Bytes(FirstOf(data, EnhMetaFileTypes()));
        return true;
    case CF_METAFILEPICT:
        return ReadMetaFilePict(data, bytes);
    default:
        bytes = Bytes(data.data(RegisteredType(format)));
        return true;
    }
}

bool WriteFormat(QMimeData& data, UINT format, const std::string& bytes)
{
    switch (format) {
    case CF_TEXT:
        data.setText(QString::fromUtf8(Cp932ToUtf8(bytes)));
        return true;
    case CF_DIB:
        return WriteDib(data, bytes);
    case CF_ENHMETAFILE:
        for (const QString& type : EnhMetaFileTypes())
            data.setData(type, ToBytes(bytes));
        return true;
    case CF_METAFILEPICT:
        return WriteMetaFilePict(data, bytes);
    default: {
        const QString type = RegisteredType(format);
        if (type.isEmpty())
            return false;
        data.setData(type, ToBytes(bytes));
        return true;
    }
    }
}

void CopyFormats(const QMimeData& source, QMimeData& target)
{
    if (source.hasImage())
        target.setImageData(source.imageData());
    for (const QString& type : source.formats()) {
        if (type != QStringLiteral("application/x-qt-image"))
            target.setData(type, source.data(type));
    }
}

} // namespace win
