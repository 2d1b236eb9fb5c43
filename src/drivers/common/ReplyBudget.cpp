#include "drivers/common/ReplyBudget.h"

#include "core/OperationLog.h"
#include "win/kernel/TickCount.h"

#include <algorithm>
#include <limits>

namespace {

// A byte on a serial line: start bit, eight data bits, stop bit; it earns twice its time.
constexpr std::uint64_t kReplyBitsPerByte = 10;
constexpr std::uint64_t kReplyByteTimeFactor = 2;
// However short the line time-out, a reply of many lines gets this long.
constexpr std::uint64_t kShortestReplyAllowanceMs = 20000;

// Real time, as the line's own waits: a test clock that runs fast or stands
// still must not shorten or stretch a reply on the wire.
DWORD ReplyClockMs()
{
    return win::GetTickCount();
}

} // namespace

ReplyBudget::ReplyBudget(const char* family, Limits limits)
    : m_family(family)
    , m_limits(limits)
    , m_ticks(&ReplyClockMs)
{
}

void ReplyBudget::SetTickSource(TickSource source)
{
    m_ticks = source != nullptr ? source : &ReplyClockMs;
}

void ReplyBudget::Start()
{
    m_startMs = m_ticks();
    m_lines = 0;
    m_bytes = 0;
    m_givenUp = Verdict::Within;
}

DWORD ReplyBudget::AllowanceMs(DWORD lineTimeoutMs) const
{
    std::uint64_t allowed = m_fixedAllowanceMs != 0
        ? m_fixedAllowanceMs
        : std::max(std::uint64_t { kLineTimeouts } * lineTimeoutMs, kShortestReplyAllowanceMs);
    if (m_bitsPerSecond > 0)
        allowed += m_bytes * kReplyBitsPerByte * kReplyByteTimeFactor * 1000 / static_cast<std::uint64_t>(m_bitsPerSecond);
    return static_cast<DWORD>(std::min<std::uint64_t>(allowed, std::numeric_limits<DWORD>::max()));
}

DWORD ReplyBudget::RemainingMs(DWORD lineTimeoutMs) const
{
    if (m_givenUp != Verdict::Within)
        return 0;
    const DWORD allowed = AllowanceMs(lineTimeoutMs);
    // Tick counts wrap; their difference does not.
    const DWORD elapsed = m_ticks() - m_startMs;
    return elapsed >= allowed ? 0 : allowed - elapsed;
}

ReplyBudget::Verdict ReplyBudget::BeforeRead(DWORD lineTimeoutMs)
{
    if (m_givenUp != Verdict::Within)
        return m_givenUp;
    return RemainingMs(lineTimeoutMs) == 0 ? GiveUp(Verdict::TimedOut, AllowanceMs(lineTimeoutMs)) : Verdict::Within;
}

void ReplyBudget::AfterFailedRead(DWORD lineTimeoutMs)
{
    BeforeRead(lineTimeoutMs);
}

ReplyBudget::Verdict ReplyBudget::Take(std::size_t bytes, bool line)
{
    if (m_givenUp != Verdict::Within)
        return m_givenUp;
    m_bytes += bytes;
    if (line)
        ++m_lines;
    if (m_lines > m_limits.lines)
        return GiveUp(Verdict::TooManyLines, 0);
    if (m_bytes > m_limits.bytes)
        return GiveUp(Verdict::TooManyBytes, 0);
    return Verdict::Within;
}

ReplyBudget::Verdict ReplyBudget::GiveUp(Verdict verdict, DWORD allowanceMs)
{
    m_givenUp = verdict;
    switch (verdict) {
    case Verdict::TimedOut:
        WriteLog("%s の応答が %u ミリ秒以内に終わりませんでした\n", m_family, allowanceMs);
        break;
    case Verdict::TooManyLines:
        WriteLog("%s の応答が %zu 行を超えました\n", m_family, m_limits.lines);
        break;
    case Verdict::TooManyBytes:
        WriteLog("%s の応答が %zu バイトを超えました\n", m_family, m_limits.bytes);
        break;
    case Verdict::Within:
        break;
    }
    return verdict;
}
