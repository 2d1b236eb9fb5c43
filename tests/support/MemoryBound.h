#pragma once
// Runs a check on crafted input in a child process whose address space may grow only by a headroom, so that input
// claiming gigabytes shows as a refusal, a crash or a resident set that grew, never as a machine that swaps.

#include "support/ChildProcess.h"

#include <cstddef>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace zmotest {

inline std::size_t MappedBytes()
{
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    return pages * std::size_t(sysconf(_SC_PAGESIZE));
}

// The most the process has held resident, in kilobytes.
inline long PeakResidentKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// AddressSanitizer keeps freed blocks resident in its quarantine, so there the
// resident set says nothing of the code's own growth and only the address
// space stays bounded.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentGrowthTellsTheCodes = false;
#else
constexpr bool kResidentGrowthTellsTheCodes = true;
#endif

// The body's result; kGrewTooMuch when the resident set grew by more than the allowance, -signal when the child
// died of one.
constexpr int kGrewTooMuch = 99;
inline int RunWithBoundedMemory(const std::function<int()>& body, std::size_t headroomBytes = std::size_t(256) << 20,
    long allowedGrowthKilobytes = 32 * 1024)
{
    ChildProcess child([&] {
        const rlim_t limit = MappedBytes() + headroomBytes;
        const rlimit space { limit, limit };
        if (setrlimit(RLIMIT_AS, &space) != 0)
            return 98;
        const long before = PeakResidentKilobytes();
        const int result = body();
        const bool grewTooMuch = PeakResidentKilobytes() - before > allowedGrowthKilobytes;
        return kResidentGrowthTellsTheCodes && grewTooMuch ? kGrewTooMuch : result;
    });
    return child.Wait();
}

} // namespace zmotest
