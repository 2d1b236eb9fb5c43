#pragma once
// Whether each instrument of a running measurement still delivers: one that
// hands over no new scan for a few of its intervals (a unit that talks junk,
// or whose every scan is dropped as older than the start because its clock
// is far from the PC's) is reported stalled, so the engine takes it as lost
// instead of recording nothing while it says it measures. The first scan
// dropped for its time is logged with both clocks. Tick thread only.

#include "win/kernel/WinTypes.h"

#include <array>
#include <cstddef>

class CScanWatchdog {
public:
    static constexpr int kMaxDevices = 100;
    // Silence allowed: this many of the instrument's intervals, and a minute
    // at least, over as many looks (a clock that jumped, as after the PC
    // slept, is not silence by itself).
    static constexpr DWORD kStallIntervals = 5;
    static constexpr DWORD kStallMinimumMs = 60000;
    // Silence in real time allowed as well, so that a test clock running
    // faster than real time never takes a busy reader for a stalled one.
    static constexpr DWORD kRealSilenceMs = 20000;
    // A unit clock this far from the PC's is named to the user.
    static constexpr INT64 kClockFarSeconds = 600;

    // Why an instrument was reported lost, as the lost message's lParam.
    enum Reason : LPARAM { kLineFailed = 0, kNoNewScans = 1, kClockFar = 2 };

    // The measurement's scans begin now: every instrument starts afresh.
    void Begin(DWORD nowMs, DWORD realMs);
    // An instrument came back: its silence counts from now.
    void Restart(int index, DWORD nowMs, DWORD realMs);
    // progressed: the instrument handed over a new scan in this tick. True
    // once each time its silence has passed the limit (then it starts
    // afresh); intervalMs is the instrument's own interval, nowMs the
    // acquisition clock's tick and realMs the real one.
    bool IsStalled(int index, bool progressed, DWORD intervalMs, DWORD nowMs, DWORD realMs);
    // A test's engine under its own clock may allow less real silence.
    void SetRealSilenceMs(DWORD milliseconds) { m_realSilenceMs = milliseconds; }
    // A polled instrument progressed when its reader stored a scan since the last look.
    bool HasStoredMore(int index, INT64 stored);
    // A scan dropped as older than the start time; times in seconds.
    void NoteDroppedForTime(int index, INT64 scanTime, INT64 startTime, INT64 pcTime);
    // Why the instrument is lost now; taken once.
    Reason TakeReason(int index);

private:
    struct Instrument {
        DWORD lastProgressMs = 0;
        DWORD lastProgressRealMs = 0;
        DWORD quietLooks = 0;
        INT64 stored = 0;
        bool droppedLogged = false;
        bool clockFar = false;
        Reason reason = kLineFailed;
    };

    static bool Valid(int index) { return index >= 0 && index < kMaxDevices; }

    std::array<Instrument, kMaxDevices> m_instruments {};
    DWORD m_realSilenceMs = kRealSilenceMs;
};
