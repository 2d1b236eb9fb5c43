#include "model/ListSizeCheck.h"

#include "core/OperationLog.h"

int BoundedListSize(const std::string& section, const char* sizeKey, int count, int maximum)
{
    if (count >= 0 && count <= maximum)
        return count;
    const int bounded = count < 0 ? 0 : maximum;
    WriteLog("リストの件数を制限しました [%s] %s=%d → %d\n", section.c_str(), sizeKey, count, bounded);
    return bounded;
}
