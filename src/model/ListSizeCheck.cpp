#include "model/ListSizeCheck.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"

bool IsListSizeAcceptable(const IniFile& ini, const std::string& section, const char* sizeKey, int count)
{
    const IniFile::Keys* keys = ini.FindSection(section);
    const std::size_t keyCount = keys != nullptr ? keys->size() : 0;
    if (count >= 0 && static_cast<std::size_t>(count) <= keyCount)
        return true;
    WriteLog("List of [%s] refused: %s=%d does not fit the %zu keys of the section\n", section.c_str(), sizeKey, count,
        keyCount);
    return false;
}
