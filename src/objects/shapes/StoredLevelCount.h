#pragma once
// The number of levels a stored object names, bounded by what one level list holds.

#include <cstddef>
#include <string>

class IniFile;

// 0 for a negative count; a count above the most levels one list holds is logged and takes that most, so a
// crafted layout never makes millions of levels.
std::size_t StoredLevelCount(IniFile& store, const std::string& section, const char* key);
