#pragma once
// The clipboard with text, pictures and the program's registered binary
// formats. As on the platform: open, empty, set one or more formats, close;
// the data become visible at the close. Runs on the thread of the Qt
// application. Pictures travel as the desktop's image types: CF_DIB as a
// packed DIB (a BMP file; any other image offered becomes a 24-bit DIB),
// CF_BITMAP as an image, CF_ENHMETAFILE as the metafile's bytes, and
// CF_METAFILEPICT as its block (win/painting/EnhMetaFile.h) with the
// Windows metafile's bytes for other programs.

#include "win/kernel/WinTypes.h"

#include <string>

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_METAFILEPICT = 3;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_ENHMETAFILE = 14;

namespace win {

class CBitmap;

// The same name (compared without case) gives the same id within the process;
// ids start at 0xC000. 0 for an empty name.
UINT RegisterClipboardFormat(const std::string& name);
// "" for an id that was never registered.
std::string GetClipboardFormatName(UINT format);

BOOL OpenClipboard();
BOOL EmptyClipboard();
// CF_TEXT takes cp932 text; a registered format takes any bytes; CF_DIB and
// CF_METAFILEPICT only bytes of their kind.
BOOL SetClipboardData(UINT format, const std::string& data);
// CF_BITMAP: the bitmap's pixels as an image.
BOOL SetClipboardData(UINT format, const CBitmap& bitmap);
BOOL CloseClipboard();

BOOL IsClipboardFormatAvailable(UINT format);
// The clipboard's data of the format (CF_TEXT as cp932); FALSE when it has none.
BOOL GetClipboardData(UINT format, std::string& data);
// CF_BITMAP: the clipboard's picture as a 32-bit bitmap.
BOOL GetClipboardData(UINT format, CBitmap& bitmap);

} // namespace win
