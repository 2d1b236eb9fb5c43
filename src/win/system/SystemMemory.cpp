/*
 * Reads the size of physical memory and gives the kernel paging advice about big blocks; when the
 * system does not tell its page size, the first returns 0 and the second does nothing.
 */
#include "win/system/SystemMemory.h"

#include "win/kernel/LayerLog.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/mman.h>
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

void AdviseLargePages(void* block, std::size_t bytes)
{
    constexpr std::size_t kSmallestAdvised = std::size_t(8) << 20;
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (block == nullptr || bytes < kSmallestAdvised || pageSize <= 0)
        return;
    const auto page = static_cast<std::uintptr_t>(pageSize);
    // madvise wants a page-aligned start, and the advice must not reach neighbouring memory, so
    // both ends round inward. With 4096-byte pages a block at address 5000 is advised from 8192.
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) / page * page;
    // EINVAL: the kernel has no large pages to offer, which changes nothing.
    if (end > start && ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) != 0 && errno != EINVAL)
        LayerLog("large pages for a block of %zu bytes: %s", bytes, std::strerror(errno));
}

} // namespace win
