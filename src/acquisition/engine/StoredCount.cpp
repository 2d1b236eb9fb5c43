#include "acquisition/engine/StoredCount.h"

#include "core/OperationLog.h"

#include <algorithm>

int LimitStoredCount(const char* family, const char* key, int count, int most)
{
    const int limited = std::clamp(count, 0, std::max(most, 0));
    if (limited != count)
        WriteLog("%s の %s %d を %d に制限しました\n", family, key, count, limited);
    return limited;
}
