#pragma once
// One reply of a unit, counted from the command that asked for it: the time
// the whole reply may take and the lines and bytes it may hold. A unit that
// never ends its reply, talks on, or sends a byte now and then is given up on
// within these bounds, instead of holding the line and growing memory. Once
// given up, every further read of the reply fails until the next command.

#include "win/kernel/WinTypes.h"

#include <cstddef>
#include <cstdint>

class ReplyBudget {
public:
    enum class Verdict { Within, TimedOut, TooManyLines, TooManyBytes };

    struct Limits {
        std::size_t lines;
        std::size_t bytes;
    };

    // A reply may take this many line time-outs in all, and 20 s at least.
    static constexpr DWORD kLineTimeouts = 4;

    // family: the name the log lines give the unit ("DARWIN").
    ReplyBudget(const char* family, Limits limits);

    // A command went out: its reply begins now, in real time.
    void Start();
    // The milliseconds a reply's time is counted by: real time, unless a test
    // gives its own clock.
    using TickSource = DWORD (*)();
    void SetTickSource(TickSource source);
    // Fixes the time every reply may take; 0 gives it back to the line time-out.
    void SetAllowanceMs(DWORD allowanceMs) { m_fixedAllowanceMs = allowanceMs; }
    // bitsPerSecond: the rate of a serial line, whose bytes earn twice their
    // time besides the allowance; 0 for a line without a rate of its own.
    void SetLineRate(int bitsPerSecond) { m_bitsPerSecond = bitsPerSecond > 0 ? bitsPerSecond : 0; }

    // The milliseconds the reply has left, for a line whose time-out is
    // lineTimeoutMs; 0 once it has none, after which every read must fail.
    DWORD RemainingMs(DWORD lineTimeoutMs) const;
    // Before a read: Within, or why the reply is given up (logged once).
    Verdict BeforeRead(DWORD lineTimeoutMs);
    // A line (or a block) of that many bytes arrived: Within, or why the reply
    // is given up (logged once).
    Verdict Take(std::size_t bytes, bool line);
    // A read failed: when it ran into the reply's deadline, the reply is
    // given up for its time (logged once) like one found spent before a read.
    void AfterFailedRead(DWORD lineTimeoutMs);

    std::size_t Lines() const { return m_lines; }
    std::size_t Bytes() const { return static_cast<std::size_t>(m_bytes); }

private:
    DWORD AllowanceMs(DWORD lineTimeoutMs) const;
    Verdict GiveUp(Verdict verdict, DWORD allowanceMs);

    const char* m_family;
    Limits m_limits;
    TickSource m_ticks;
    DWORD m_fixedAllowanceMs = 0;
    int m_bitsPerSecond = 0;
    DWORD m_startMs = 0;
    std::size_t m_lines = 0;
    std::uint64_t m_bytes = 0;
    Verdict m_givenUp = Verdict::Within;
};
