#pragma once
// A deadline on the monotonic clock for waits that may be interrupted and resumed.

#include <cstdint>

namespace win {

class WaitDeadline {
public:
    // A negative time-out counts as 0: the wait only looks.
    explicit WaitDeadline(int timeoutMs);

    // Milliseconds left, rounded up so that a wait never ends early; 0 once passed.
    int RemainingMs() const;
    bool Passed() const { return RemainingMs() == 0; }

private:
    std::int64_t deadlineNs_;
};

} // namespace win
