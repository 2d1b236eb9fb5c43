#pragma once
// Metafiles as bytes: the header of an enhanced metafile, the clipboard's
// metafile picture (a mapping mode, suggested extents and a Windows
// metafile), and the enhanced metafile made from such a picture. Parsers of
// bytes from other programs; they never read past the bytes given.

#include "win/kernel/WinTypes.h"

#include <string>

struct RECTL {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

struct SIZEL {
    LONG cx = 0;
    LONG cy = 0;
};

constexpr DWORD EMR_HEADER = 1;
constexpr DWORD EMR_EOF = 14;
constexpr DWORD EMR_GDICOMMENT = 70;
constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520; // " EMF"
constexpr DWORD GDICOMMENT_IDENTIFIER = 0x43494447; // "GDIC"
constexpr DWORD GDICOMMENT_WINDOWS_METAFILE = 0x80000001;

// The first record of an enhanced metafile; rclFrame in 0.01 mm, inclusive.
struct ENHMETAHEADER {
    DWORD iType = EMR_HEADER;
    DWORD nSize = 0;
    RECTL rclBounds;
    RECTL rclFrame;
    DWORD dSignature = ENHMETA_SIGNATURE;
    DWORD nVersion = 0x10000;
    DWORD nBytes = 0;
    DWORD nRecords = 0;
    WORD nHandles = 0;
    WORD sReserved = 0;
    DWORD nDescription = 0;
    DWORD offDescription = 0;
    DWORD nPalEntries = 0;
    SIZEL szlDevice;
    SIZEL szlMillimeters;
    DWORD cbPixelFormat = 0;
    DWORD offPixelFormat = 0;
    DWORD bOpenGL = 0;
    SIZEL szlMicrometers;
};
static_assert(sizeof(ENHMETAHEADER) == 108);
// The header's size before the pixel-format fields (the oldest form).
constexpr DWORD kEnhMetaHeaderBaseSize = 88;

// The clipboard's metafile picture: the block starts with these fields and the
// Windows metafile's bytes follow to its end. Extents: pixels for MM_TEXT,
// else 0.01 mm (0 when the picture suggests no size).
struct METAFILEPICT {
    LONG mm = 0;
    LONG xExt = 0;
    LONG yExt = 0;
};
static_assert(sizeof(METAFILEPICT) == 12);

namespace win {

// FALSE unless the bytes begin with a header record of an enhanced metafile;
// fields of a shorter (older) header stay 0.
BOOL GetEnhMetaFileHeader(const std::string& bytes, ENHMETAHEADER& header);

// The size an extent gives, whatever its sign, within 0 and the largest LONG.
LONG MetaFileExtent(LONG extent);

std::string MakeMetaFilePict(const METAFILEPICT& picture, const std::string& winMetaFile);
// FALSE for a block shorter than its fields.
BOOL ParseMetaFilePict(const std::string& block, METAFILEPICT& picture, std::string& winMetaFile);
// A picture of a Windows metafile offered by another program: with a placeable
// header its size in 0.01 mm (MM_ANISOTROPIC), the header dropped; else no size.
std::string MetaFilePictOfWinMetaFile(const std::string& winMetaFile);

// The reference device of a made metafile: its size in pixels and in millimetres.
struct MetaFileDevice {
    SIZE pixels {};
    SIZE millimeters {};
};

// An enhanced metafile holding the picture: the header with the frame of the
// picture's extents, the Windows metafile embedded in the comment record made
// for it, and the end record.
std::string MakeEnhMetaFileFromPicture(
    const METAFILEPICT& picture, const std::string& winMetaFile, const MetaFileDevice& device);

} // namespace win
