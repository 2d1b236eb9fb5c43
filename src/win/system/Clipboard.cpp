#include "win/system/Clipboard.h"

#include "win/kernel/QtApplication_p.h"
#include "win/text/Cp932.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace win {

namespace {

constexpr UINT kFirstRegisteredFormat = 0xC000;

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
    bool changed = false;
    std::unique_ptr<QMimeData> data;
};

PendingClipboard& Pending()
{
    static PendingClipboard pending;
    return pending;
}

QString MimeType(UINT format)
{
    if (format == CF_TEXT)
        return QStringLiteral("text/plain");
    const std::string name = GetClipboardFormatName(format);
    return name.empty() ? QString() : QStringLiteral("application/x-zelmora-") + QString::fromUtf8(Cp932ToUtf8(name));
}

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
    if (const QMimeData* current = Current()) {
        for (const QString& type : current->formats())
            pending.data->setData(type, current->data(type));
    }
    return TRUE;
}

BOOL EmptyClipboard()
{
    PendingClipboard& pending = Pending();
    if (!pending.open)
        return FALSE;
    pending.data = std::make_unique<QMimeData>();
    pending.changed = true;
    return TRUE;
}

BOOL SetClipboardData(UINT format, const std::string& data)
{
    PendingClipboard& pending = Pending();
    const QString type = MimeType(format);
    if (!pending.open || type.isEmpty())
        return FALSE;
    if (format == CF_TEXT)
        pending.data->setText(QString::fromUtf8(Cp932ToUtf8(data)));
    else
        pending.data->setData(type, QByteArray(data.data(), static_cast<qsizetype>(data.size())));
    pending.changed = true;
    return TRUE;
}

BOOL CloseClipboard()
{
    PendingClipboard& pending = Pending();
    if (!pending.open)
        return FALSE;
    if (pending.changed)
        QGuiApplication::clipboard()->setMimeData(pending.data.release());
    pending.data.reset();
    pending.open = false;
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    const QString type = MimeType(format);
    const QMimeData* current = Current();
    return !type.isEmpty() && current && current->hasFormat(type) ? TRUE : FALSE;
}

BOOL GetClipboardData(UINT format, std::string& data)
{
    const QString type = MimeType(format);
    const QMimeData* current = Current();
    if (type.isEmpty() || !current || !current->hasFormat(type))
        return FALSE;
    if (format == CF_TEXT) {
        data = Utf8ToCp932(current->text().toStdString());
        return TRUE;
    }
    const QByteArray bytes = current->data(type);
    data.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return TRUE;
}

} // namespace win
