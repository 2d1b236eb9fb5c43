#include "objects/shapes/LoadMetafile.h"

#include "win/io/File.h"
#include "win/text/Cp932.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kStandardHeaderSize = 18;

bool HasExtension(const std::string& path, const char* extension)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    return win::CompareMultibyteNoCase(std::string_view(path).substr(dot), extension) == 0;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    win::File file;
    try {
        return file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone) && file.ReadToEnd(bytes);
    } catch (const std::bad_alloc&) {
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
    const std::size_t start = key == kPlaceableKey ? kPlaceableHeaderSize : 0;
    if (bytes.size() < start + kStandardHeaderSize)
        return nullptr;
    const std::string_view data = std::string_view(bytes).substr(start);
    return win::SetWinMetaFileBits(static_cast<UINT>(data.size()), reinterpret_cast<const BYTE*>(data.data()),
        nullptr, nullptr);
}

HENHMETAFILE LoadMetafile(const std::string& path)
{
    if (HasExtension(path, ".emf"))
        return win::GetEnhMetaFile(path);
    if (!HasExtension(path, ".wmf"))
        return nullptr;
    std::string bytes;
    return ReadWholeFile(path, bytes) ? WinMetaFileFileToEnhMetaFile(bytes) : nullptr;
}
