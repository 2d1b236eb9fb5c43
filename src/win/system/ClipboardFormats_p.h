#pragma once
// How the clipboard's formats travel in the desktop's data of a clipboard or
// a drag: text as plain text, pictures as the desktop's image types, the
// program's registered formats under a type of their own. Shared by the
// clipboard and the drop target.

#include "win/kernel/WinTypes.h"

#include <string>

class QImage;
class QMimeData;

namespace win {

bool HasFormat(const QMimeData& data, UINT format);
// The format's bytes (CF_TEXT as cp932, CF_DIB as a packed DIB, CF_METAFILEPICT
// as its block); false when the data hold none.
bool ReadFormat(const QMimeData& data, UINT format, std::string& bytes);
// false for a format that has no desktop type or for bytes that are not of the format.
bool WriteFormat(QMimeData& data, UINT format, const std::string& bytes);
// The picture of the data (a null image when none).
QImage ReadImage(const QMimeData& data);
// Everything the source holds, images included.
void CopyFormats(const QMimeData& source, QMimeData& target);

} // namespace win
