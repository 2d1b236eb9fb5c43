/*
 * Opens a picture by its extension: an enhanced metafile goes straight to the system, while a
 * Windows metafile is read into memory, stripped of a placeable header and converted.
 */
#include "objects/shapes/LoadMetafile.h"

#include "objects/shapes/PicturePaths.h"
#include "win/io/File.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kStandardHeaderSize = 18;

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    win::File file;
    try {
        return file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) && file.ReadToEnd(bytes);
    } catch (const std::bad_alloc&) {
        // A file too large for memory counts as a read failure, so LoadMetafile returns null
        // instead of throwing.
        return false;
    }
}

} // namespace

HENHMETAFILE WinMetaFileFileToEnhMetaFile(const std::string& bytes)
{
    if (bytes.size() < sizeof kPlaceableKey)
        return nullptr;
    std::uint32_t key = 0;
    std::memcpy(&key, bytes.data(), sizeof key);
    // The conversion expects the standard header first, so the 22 bytes of a placeable header are
    // skipped. Such a file needs at least 22 + 18 = 40 bytes, a plain one 18.
    const std::size_t start = key == kPlaceableKey ? kPlaceableHeaderSize : 0;
    if (bytes.size() < start + kStandardHeaderSize)
        return nullptr;
    const std::string_view data = std::string_view(bytes).substr(start);
    return win::SetWinMetaFileBits(static_cast<UINT>(data.size()), reinterpret_cast<const BYTE*>(data.data()),
        nullptr, nullptr);
}

HENHMETAFILE LoadMetafile(const std::string& path)
{
    if (HasPictureExtension(path, ".emf"))
        return win::GetEnhMetaFile(path);
    if (!HasPictureExtension(path, ".wmf"))
        return nullptr;
    std::string bytes;
    return ReadWholeFile(path, bytes) ? WinMetaFileFileToEnhMetaFile(bytes) : nullptr;
}
