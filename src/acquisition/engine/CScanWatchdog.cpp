#include "acquisition/engine/CScanWatchdog.h"

#include "core/OperationLog.h"
#include "core/TextUtility.h"

#include <algorithm>

namespace {

std::string WatchdogTimeText(INT64 time)
{
    const std::tm local = LocalTimeOf(time);
    return FormatText("%04d/%02d/%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

void CScanWatchdog::Begin(DWORD nowMs, DWORD realMs)
{
    for (Instrument& instrument : m_instruments)
        instrument = Instrument { nowMs, realMs, 0, 0, false, false, kLineFailed };
}

void CScanWatchdog::Restart(int index, DWORD nowMs, DWORD realMs)
{
    if (!Valid(index))
        return;
    Instrument& instrument = m_instruments[static_cast<std::size_t>(index)];
    instrument.lastProgressMs = nowMs;
    instrument.lastProgressRealMs = realMs;
    instrument.quietLooks = 0;
}

bool CScanWatchdog::HasStoredMore(int index, INT64 stored)
{
    if (!Valid(index))
        return false;
    Instrument& instrument = m_instruments[static_cast<std::size_t>(index)];
    const bool more = stored != instrument.stored;
    instrument.stored = stored;
    return more;
}

bool CScanWatchdog::IsStalled(int index, bool progressed, DWORD intervalMs, DWORD nowMs, DWORD realMs)
{
    if (!Valid(index))
        return false;
    Instrument& instrument = m_instruments[static_cast<std::size_t>(index)];
    if (progressed) {
        instrument.lastProgressMs = nowMs;
        instrument.lastProgressRealMs = realMs;
        instrument.quietLooks = 0;
        return false;
    }
    ++instrument.quietLooks;
    const DWORD limitMs = std::max(kStallIntervals * std::max<DWORD>(intervalMs, 1), kStallMinimumMs);
    const DWORD silentMs = nowMs - instrument.lastProgressMs;
    if (silentMs < limitMs || instrument.quietLooks < kStallIntervals
        || realMs - instrument.lastProgressRealMs < m_realSilenceMs)
        return false;
    instrument.lastProgressMs = nowMs;
    instrument.lastProgressRealMs = realMs;
    instrument.quietLooks = 0;
    instrument.reason = instrument.clockFar ? kClockFar : kNoNewScans;
    WriteLog("%d 台目から %u ミリ秒の間新しいスキャンが届きません\n", index + 1, silentMs);
    return true;
}

void CScanWatchdog::NoteDroppedForTime(int index, INT64 scanTime, INT64 startTime, INT64 pcTime)
{
    if (!Valid(index))
        return;
    Instrument& instrument = m_instruments[static_cast<std::size_t>(index)];
    const INT64 apart = scanTime > pcTime ? scanTime - pcTime : pcTime - scanTime;
    if (apart >= kClockFarSeconds)
        instrument.clockFar = true;
    if (instrument.droppedLogged)
        return;
    instrument.droppedLogged = true;
    WriteLog("%d 台目のスキャン %s を開始時刻 %s より前のものとして捨てました(PCの時計 %s)\n", index + 1,
        WatchdogTimeText(scanTime).c_str(), WatchdogTimeText(startTime).c_str(), WatchdogTimeText(pcTime).c_str());
}

CScanWatchdog::Reason CScanWatchdog::TakeReason(int index)
{
    if (!Valid(index))
        return kLineFailed;
    Instrument& instrument = m_instruments[static_cast<std::size_t>(index)];
    const Reason reason = instrument.reason;
    instrument.reason = kLineFailed;
    return reason;
}
