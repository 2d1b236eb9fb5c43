#include "objects/shapes/StoredLevelCount.h"

#include "core/IniFile.h"
#include "core/OperationLog.h"
#include "objects/shapes/LevelDialogFlags.h"

std::size_t StoredLevelCount(IniFile& store, const std::string& section, const char* key)
{
    const int count = store.GetInt(section, key, 0);
    if (count <= 0)
        return 0;
    if (static_cast<std::size_t>(count) > kMaxLevelEntries) {
        WriteLog("[%s] の %s=%d は多すぎるため %zu 件まで読みます\n", section.c_str(), key, count, kMaxLevelEntries);
        return kMaxLevelEntries;
    }
    return static_cast<std::size_t>(count);
}
