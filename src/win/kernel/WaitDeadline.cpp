#include "win/kernel/WaitDeadline.h"

#include <algorithm>
#include <chrono>

namespace win {

namespace {

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

WaitDeadline::WaitDeadline(int timeoutMs)
    : deadlineNs_(NowNs() + std::int64_t { std::max(timeoutMs, 0) } * 1000000)
{
}

int WaitDeadline::RemainingMs() const
{
    const std::int64_t left = deadlineNs_ - NowNs();
    return left <= 0 ? 0 : static_cast<int>((left + 999999) / 1000000);
}

} // namespace win
