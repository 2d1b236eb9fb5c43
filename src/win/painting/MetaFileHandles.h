#pragma once
// Enhanced metafiles held in memory behind a handle, as the platform hands
// them out: made from a file, from bytes, or from a Windows metafile, played
// into a rectangle of a drawing context, and deleted by their owner.

#include "win/painting/EnhMetaFile.h"

#include <string>

struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

namespace win {

class CDC;

// Null unless the bytes begin with the header record of an enhanced metafile.
HENHMETAFILE SetEnhMetaFileBits(UINT size, const BYTE* bytes);
// The whole file; null when it cannot be read or is no enhanced metafile.
HENHMETAFILE GetEnhMetaFile(const std::string& path);
// An enhanced metafile that embeds the Windows metafile (its 18-byte header and records) in the comment record
// of the platform. The picture's suggested size gives the frame; without a picture the frame is the whole
// surface of the reference device (of the screen without one). Null for bytes that are no Windows metafile.
HENHMETAFILE SetWinMetaFileBits(UINT size, const BYTE* bytes, CDC* reference, const METAFILEPICT* picture);
BOOL DeleteEnhMetaFile(HENHMETAFILE metaFile);
// The bytes behind the handle; empty for a null handle.
const std::string& GetEnhMetaFileBytes(HENHMETAFILE metaFile);

// Draws the picture with its frame mapped onto the rectangle (logical units of the context). The context's
// objects, attributes, mapping and clip are as before afterwards. FALSE for a null handle or context.
BOOL PlayEnhMetaFile(CDC* dc, HENHMETAFILE metaFile, const RECT* rect);

} // namespace win
