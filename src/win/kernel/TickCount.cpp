#include "win/kernel/TickCount.h"

#include <chrono>

namespace win {

INT64 MonotonicNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

UINT64 GetTickCount64()
{
    return static_cast<UINT64>(MonotonicNanoseconds() / 1000000);
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(GetTickCount64());
}

DWORD timeGetTime()
{
    return static_cast<DWORD>(GetTickCount64());
}

} // namespace win
