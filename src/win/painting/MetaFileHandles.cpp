/*
 * Keeps a metafile's bytes in a heap object whose address is the handle. Bytes from memory or from
 * a file must first pass the header check, while a Windows metafile is wrapped into an enhanced
 * one. Creation raises the drawing object count and deletion lowers it, so a handle must be
 * deleted exactly once. Playing passes the stored bytes on to the player.
 */
#include "win/painting/MetaFileHandles.h"

#include "win/io/File.h"
#include "win/painting/CDC.h"
#include "win/painting/DrawingObjectCount_p.h"
#include "win/painting/EnhMetaFilePlayer_p.h"
#include "win/painting/GdiTypes.h"
#include "win/painting/WinMetaFilePlayer_p.h"

#include <algorithm>
#include <new>
#include <string_view>

struct HENHMETAFILE__ {
    std::string bytes;
};

namespace win {
namespace {

constexpr LONG kHundredthsPerMillimetre = 100;

HENHMETAFILE MakeHandle(std::string bytes)
{
    auto* handle = new (std::nothrow) HENHMETAFILE__ { std::move(bytes) };
    // Counted after the allocation has succeeded, to pair with the decrement in DeleteEnhMetaFile.
    if (handle != nullptr)
        CountDrawingObject(1);
    return handle;
}

MetaFileDevice ReferenceDevice(CDC* reference)
{
    CDC screen;
    const CDC& dc = reference != nullptr ? *reference : screen;
    // Raised to at least 1, so that a device reporting zero still yields a usable size.
    return MetaFileDevice { SIZE { std::max(dc.GetDeviceCaps(HORZRES), 1), std::max(dc.GetDeviceCaps(VERTRES), 1) },
        SIZE { std::max(dc.GetDeviceCaps(HORZSIZE), 1), std::max(dc.GetDeviceCaps(VERTSIZE), 1) } };
}

} // namespace

HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes)
{
    if (bytes == nullptr)
        return nullptr;
    std::string copy(reinterpret_cast<const char*>(bytes), size);
    ENHMETAHEADER header;
    // The parsed header is dropped: parsing serves as the validity test, and the copy is moved
    // once it has passed.
    return GetEnhMetaFileHeader(copy, header) ? MakeHandle(std::move(copy)) : nullptr;
}

HENHMETAFILE GetEnhMetaFile(const std::string& path)
{
    File file;
    std::string bytes;
    try {
        if (!file.Open(path, FileAccess::Read, FileShare::DenyNone) || !file.ReadToEnd(bytes))
            return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    ENHMETAHEADER header;
    return GetEnhMetaFileHeader(bytes, header) ? MakeHandle(std::move(bytes)) : nullptr;
}

HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bytes, CDC* reference, const METAFILEPICT* picture)
{
    if (bytes == nullptr)
        return nullptr;
    const std::string winMetaFile(reinterpret_cast<const char*>(bytes), size);
    if (!WinMetaFilePlayer::IsWinMetaFile(winMetaFile))
        return nullptr;
    const MetaFileDevice device = ReferenceDevice(reference);
    // METAFILEPICT counts its size in hundredths of a millimetre here, so a surface 320 mm wide
    // gives 32000.
    const METAFILEPICT wholeSurface { MM_ANISOTROPIC, device.millimeters.cx * kHundredthsPerMillimetre,
        device.millimeters.cy * kHundredthsPerMillimetre };
    return MakeHandle(MakeEnhMetaFileFromPicture(picture != nullptr ? *picture : wholeSurface, winMetaFile, device));
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metaFile)
{
    if (metaFile == nullptr)
        return FALSE;
    delete metaFile;
    CountDrawingObject(-1);
    return TRUE;
}

const std::string& GetEnhMetaFileBytes(HENHMETAFILE metaFile)
{
    static const std::string none;
    // The reference holds until the handle is deleted; null gets a static string, which outlives
    // the call.
    return metaFile != nullptr ? metaFile->bytes : none;
}

BOOL PlayEnhMetaFile(CDC* dc, HENHMETAFILE metaFile, const RECT* rect)
{
    if (dc == nullptr || metaFile == nullptr || rect == nullptr)
        return FALSE;
    return EnhMetaFilePlayer::Play(*dc, metaFile->bytes, *rect);
}

} // namespace win
