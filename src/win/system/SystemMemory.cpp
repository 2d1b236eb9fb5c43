#include "win/system/SystemMemory.h"

#include <unistd.h>

namespace win {

UINT64 GetTotalPhysicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<UINT64>(pages) * static_cast<UINT64>(pageSize);
}

} // namespace win
