/*
 * Builds a file dialog filter from a fixed table of named readers and the formats the toolkit
 * reports at run time. Readers gathers the entries, the named ones in table order and then the
 * rest, and GetImporterFilterString puts an entry with all their patterns in front.
 */
#include "win/painting/ImageImporters.h"

#include <QByteArray>
#include <QImageReader>
#include <QList>

#include <algorithm>
#include <array>
#include <vector>

namespace win {
namespace {

struct NamedReader {
    const char* name;
    const char* patterns;
    // The toolkit's format names (unused ones null); none for the layer's own readers.
    std::array<const char*, 2> formats;
    // Marks an entry that kExcludeIconImporters leaves out.
    bool icon;
};

const NamedReader kNamedReaders[] = {
    { "BMP", "*.BMP;*.DIB;*.RLE", { "bmp", nullptr }, false },
    { "JPEG", "*.JPG;*.JPEG;*.JPE;*.JFIF", { "jpeg", "jpg" }, false },
    { "GIF", "*.GIF", { "gif", nullptr }, false },
    { "EMF", "*.EMF", { nullptr, nullptr }, false },
    { "WMF", "*.WMF", { nullptr, nullptr }, false },
    { "TIFF", "*.TIF;*.TIFF", { "tiff", "tif" }, false },
    { "PNG", "*.PNG", { "png", nullptr }, false },
    { "ICO", "*.ICO", { "ico", "cur" }, true },
};

struct Entry {
    std::string description;
    std::string patterns;
};

bool Installed(const NamedReader& reader, const QList<QByteArray>& formats)
{
    // A null first name marks one of the layer's own readers, which does not depend on the
    // toolkit's formats. For the others one supported name is enough.
    if (reader.formats[0] == nullptr)
        return true;
    return std::any_of(reader.formats.begin(), reader.formats.end(),
        [&formats](const char* format) { return format != nullptr && formats.contains(QByteArray(format)); });
}

bool IsNamed(const QByteArray& format)
{
    return std::any_of(std::begin(kNamedReaders), std::end(kNamedReaders), [&format](const NamedReader& reader) {
        return std::any_of(reader.formats.begin(), reader.formats.end(),
            [&format](const char* name) { return name != nullptr && format == name; });
    });
}

std::vector<Entry> Readers(DWORD exclude)
{
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    std::vector<Entry> entries;
    for (const NamedReader& reader : kNamedReaders) {
        if ((reader.icon && (exclude & kExcludeIconImporters)) || !Installed(reader, formats))
            continue;
        entries.push_back({ reader.name, reader.patterns });
    }
    if (exclude & kExcludeOtherImporters)
        return entries;
    for (const QByteArray& format : formats) {
        // Skips formats the table already covers, so "jpg" does not appear again beside JPEG. A
        // format such as "webp" becomes WEBP with the pattern *.WEBP.
        if (IsNamed(format))
            continue;
        const std::string name = format.toUpper().toStdString();
        entries.push_back({ name, "*." + name });
    }
    return entries;
}

void Append(std::string& filter, const std::string& description, const std::string& patterns)
{
    filter += description;
    // Added as single characters, because a zero byte inside a C string literal would end it.
    filter += '\0';
    filter += patterns;
    filter += '\0';
}

} // namespace

std::string GetImporterFilterString(const std::string& allFilesDescription, DWORD exclude, int* count)
{
    const std::vector<Entry> entries = Readers(exclude);
    std::string every;
    for (const Entry& entry : entries)
        every += (every.empty() ? "" : ";") + entry.patterns;
    std::string filter;
    Append(filter, allFilesDescription, every);
    for (const Entry& entry : entries)
        Append(filter, entry.description + " (" + entry.patterns + ")", entry.patterns);
    // One more than the readers, for the leading entry of all patterns.
    if (count != nullptr)
        *count = static_cast<int>(entries.size()) + 1;
    // The last pair ends in a zero byte and c_str() adds its own, so the list ends in two.
    return filter;
}

} // namespace win
