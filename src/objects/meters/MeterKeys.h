#pragma once
// Colour keys of the meter objects' layout sections: a COLORREF written and
// read as its decimal integer.

#include "win/kernel/WinTypes.h"

#include <string>

class IniFile;

namespace meter_keys {

// The default when the key is absent.
COLORREF LoadColour(IniFile& store, const std::string& section, const char* key, COLORREF def);
void SaveColour(IniFile& store, const std::string& section, const char* key, COLORREF colour);

} // namespace meter_keys
