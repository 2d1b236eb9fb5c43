/*
 * Offers the open, set and close sequence of the Windows clipboard on top of Qt's. OpenClipboard
 * starts a private QMimeData from the current contents, the SetClipboardData calls and
 * EmptyClipboard change it, and CloseClipboard publishes it in one step. The reading functions
 * skip that pending data and ask Qt's clipboard directly, so they work without OpenClipboard and
 * see new data only after CloseClipboard. Format names registered by the program live in a
 * separate registry with its own lock.
 */
#include "win/system/Clipboard.h"

#include "win/kernel/QtApplication_p.h"
#include "win/painting/CBitmap.h"
#include "win/system/ClipboardFormats_p.h"
#include "win/text/Cp932.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace win {

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

// Both maps gain their entries together. Names differing only in case share one id, and the
// spelling registered first is the one given back.
struct FormatRegistry {
    std::mutex lock;
    std::map<std::string, UINT,
        decltype([](const std::string& a, const std::string& b) { return CompareMultibyteNoCase(a, b) < 0; })>
        ids;
    std::map<UINT, std::string> names;
};

FormatRegistry& Registry()
{
    static FormatRegistry registry;
    return registry;
}

// The data being put together between OpenClipboard and CloseClipboard.
struct PendingClipboard {
    bool open = false;
    // Stays false when the clipboard was only opened and read, so that closing it publishes
    // nothing.
    bool changed = false;
    std::unique_ptr<QMimeData> data;
};

PendingClipboard& Pending()
{
    static PendingClipboard pending;
    return pending;
}

// The bitmap's pixels as the toolkit's image.
QImage ImageOfBitmap(const CBitmap& bitmap)
{
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const COLORREF color = bitmap.GetPixel(x, y);
            // Repacked channel by channel, because COLORREF keeps red in its lowest byte and QRgb
            // keeps blue there.
            row[x] = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        }
    }
    return image;
}

// The clipboard owns the returned data, so callers must not delete it. The application object has
// to exist before the clipboard can be asked for.
const QMimeData* Current()
{
    EnsureQtApplication();
    return QGuiApplication::clipboard()->mimeData();
}

} // namespace

UINT RegisterClipboardFormat(const std::string& name)
{
    if (name.empty())
        return 0;
    FormatRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const auto found = registry.ids.find(name);
    if (found != registry.ids.end())
        return found->second;
    // Entries are never removed, so the count gives a fresh id: the first name gets 0xC000, the
    // second 0xC001.
    const UINT id = kFirstRegisteredFormat + static_cast<UINT>(registry.ids.size());
    registry.ids.emplace(name, id);
    registry.names.emplace(id, name);
    return id;
}

std::string GetClipboardFormatName(UINT format)
{
    FormatRegistry& registry = Registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const auto found = registry.names.find(format);
    return found == registry.names.end() ? std::string() : found->second;
}

BOOL OpenClipboard()
{
    EnsureQtApplication();
    PendingClipboard& pending = Pending();
    if (pending.open)
        return FALSE;
    pending.open = true;
    pending.changed = false;
    pending.data = std::make_unique<QMimeData>();
    // Publishing replaces the clipboard's whole contents; starting from a copy lets a caller add
    // one format without EmptyClipboard and keep the formats copied here.
    if (const QMimeData* current = Current())
        CopyFormats(*current, *pending.data);
    return TRUE;
}

BOOL EmptyClipboard()
{
    PendingClipboard& pending = Pending();
    if (!pending.open)
        return FALSE;
    pending.data = std::make_unique<QMimeData>();
    // Marked as a change by itself, so that emptying and closing clears the clipboard even when
    // nothing is set.
    pending.changed = true;
    return TRUE;
}

BOOL SetClipboardData(UINT format, const std::string& data)
{
    PendingClipboard& pending = Pending();
    // The open test comes first because data is null while closed. Bitmaps are refused here and go
    // through the overload below.
    if (!pending.open || format == CF_BITMAP || !WriteFormat(*pending.data, format, data))
        return FALSE;
    pending.changed = true;
    return TRUE;
}

BOOL SetClipboardData(UINT format, const CBitmap& bitmap)
{
    PendingClipboard& pending = Pending();
    if (!pending.open || format != CF_BITMAP || bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0)
        return FALSE;
    pending.data->setImageData(ImageOfBitmap(bitmap));
    pending.changed = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    PendingClipboard& pending = Pending();
    if (!pending.open)
        return FALSE;
    // setMimeData takes ownership, hence release; the reset below then frees only a copy that was
    // not published.
    if (pending.changed)
        QGuiApplication::clipboard()->setMimeData(pending.data.release());
    pending.data.reset();
    pending.open = false;
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    const QMimeData* current = Current();
    return current != nullptr && HasFormat(*current, format) ? TRUE : FALSE;
}

BOOL GetClipboardData(UINT format, std::string& data)
{
    const QMimeData* current = Current();
    return current != nullptr && ReadFormat(*current, format, data) ? TRUE : FALSE;
}

BOOL GetClipboardData(UINT format, CBitmap& bitmap)
{
    const QMimeData* current = Current();
    if (format != CF_BITMAP || current == nullptr)
        return FALSE;
    QImage image = ReadImage(*current);
    if (image.isNull())
        return FALSE;
    // The loop below reads rows as 32-bit QRgb values, so other pixel layouts are converted first.
    image = image.convertToFormat(QImage::Format_RGB32);
    // The negative height asks for a top-down bitmap, matching QImage, whose row 0 is the top one.
    if (!bitmap.CreateDIBSection(image.width(), -image.height(), 32))
        return FALSE;
    Image* pixels = bitmap.GetImage();
    for (int y = 0; pixels != nullptr && y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixels->SetPixel(x, y, RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x])));
    }
    return TRUE;
}

} // namespace win
