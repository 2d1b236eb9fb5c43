#pragma once
// The file types the image readers load, as the filter of a file dialog:
// one entry per reader, after an entry of every type together. The readers
// are the toolkit's installed image formats and the layer's metafiles.

#include "win/kernel/WinTypes.h"

#include <string>

namespace win {

// Exclusion bits: icons, and readers without a name of their own.
constexpr DWORD kExcludeIconImporters = 0x80;
constexpr DWORD kExcludeOtherImporters = 0x80000000;

// Pairs of description and pattern ("BMP (*.BMP;*.DIB;*.RLE)", "*.BMP;*.DIB;*.RLE"), each ended by a zero byte,
// the first one the description given with every pattern; count (when given) the number of pairs.
std::string GetImporterFilterString(const std::string& allFilesDescription, DWORD exclude, int* count = nullptr);

} // namespace win
