#include "drivers/smartdac/ReplyDeadline.h"

namespace {

// A byte on a serial line: start bit, eight data bits, stop bit.
constexpr std::uint64_t kBitsPerByte = 10;
constexpr std::uint64_t kByteTimeFactor = 2;

} // namespace

void ReplyDeadline::Start(DWORD nowMs, DWORD allowanceMs, int bitsPerSecond)
{
    m_startMs = nowMs;
    m_allowanceMs = allowanceMs;
    m_bitsPerSecond = bitsPerSecond > 0 ? bitsPerSecond : 0;
    m_bytes = 0;
}

DWORD ReplyDeadline::RemainingMs(DWORD nowMs) const
{
    std::uint64_t allowed = m_allowanceMs;
    if (m_bitsPerSecond > 0)
        allowed += m_bytes * kBitsPerByte * kByteTimeFactor * 1000 / static_cast<std::uint64_t>(m_bitsPerSecond);
    // Tick counts wrap; their difference does not.
    const std::uint64_t elapsed = static_cast<DWORD>(nowMs - m_startMs);
    return elapsed >= allowed ? 0 : static_cast<DWORD>(allowed - elapsed);
}
