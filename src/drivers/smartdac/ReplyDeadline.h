#pragma once
// How long the unit may take over one reply: a fixed allowance from the moment
// the command went out, and on a serial line also twice the time its bytes
// need at the line's rate, so a long table on a slow line still arrives while
// a unit that dribbles or never ends its reply is given up on.

#include "win/kernel/WinTypes.h"

#include <cstdint>

class ReplyDeadline {
public:
    // bitsPerSecond 0: the line has no rate of its own (TCP).
    void Start(DWORD nowMs, DWORD allowanceMs, int bitsPerSecond);
    void Count(std::uint64_t bytes) { m_bytes += bytes; }
    // The milliseconds left at nowMs; 0 once the deadline passed.
    DWORD RemainingMs(DWORD nowMs) const;
    DWORD AllowanceMs() const { return m_allowanceMs; }

private:
    DWORD m_startMs = 0;
    DWORD m_allowanceMs = 0;
    int m_bitsPerSecond = 0;
    std::uint64_t m_bytes = 0;
};
