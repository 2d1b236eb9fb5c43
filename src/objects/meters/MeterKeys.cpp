#include "objects/meters/MeterKeys.h"

#include "core/IniFile.h"

namespace meter_keys {

COLORREF LoadColour(IniFile& store, const std::string& section, const char* key, COLORREF def)
{
    return static_cast<COLORREF>(store.GetInt(section, key, static_cast<int>(def)));
}

void SaveColour(IniFile& store, const std::string& section, const char* key, COLORREF colour)
{
    store.SetInt(section, key, static_cast<int>(colour));
}

} // namespace meter_keys
