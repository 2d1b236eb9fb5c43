/*
 * Moves the visible time window along as records arrive and keeps the scroll bar in step.
 * FollowNewest first computes the start time a live window would have, then handles in turn an
 * expired pause, a live window at the end of the bar, and a paused window whose range has changed.
 * Times are whole seconds, and bar positions count steps of ScrollSeconds from the oldest record.
 * It returns TRUE when the window was moved or set anew.
 */
#include "objects/trend/CTrendV4Object.h"

#include "acquisition/files/CDataMem.h"
#include "objects/trend/TrendConditionAccess.h"
#include "win/kernel/ScrollBars.h"

#include <algorithm>
#include <ctime>

INT64 CTrendV4Object::Now() const
{
    return m_clock ? m_clock() : static_cast<INT64>(std::time(nullptr));
}

int CTrendV4Object::ScrollSeconds() const
{
    // The interval is in milliseconds: 2500 gives 2, and 500 gives 0, raised to 1 because
    // FollowNewest divides by the result.
    return std::max(trend_condition::SaveInterval() / 1000, 1);
}

// No immediate redraw: the bar is invalidated once.
void CTrendV4Object::SetScrollBarRange(int maximum, int position)
{
    // Stored before the window test, because FollowNewest relies on both values even when the bar
    // has no window.
    ScrollMax = maximum;
    ScrollPos = position;
    if (m_scrollBar->GetSafeHwnd() == nullptr)
        return;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = maximum;
    info.nPage = 0;
    info.nPos = position;
    m_scrollBar->SetScrollInfo(SB_CTL, info, FALSE);
    m_scrollBar->Invalidate(FALSE);
}

// The live window jumps by ScrollStep seconds, not by every record; a paused
// one returns to live after PauseResetSec or keeps to the records still held.
BOOL CTrendV4Object::FollowNewest()
{
    CDataMem* store = trend_condition::DataStore();
    const bool empty = store == nullptr || store->GetRecordCount() <= 0;
    INT64 first = 0;
    INT64 last = 0;
    if (!empty) {
        first = store->GetRecordTime(0);
        int milliseconds = 0;
        last = store->GetRecordTime(-1, &milliseconds);
        // A fraction counts as a full second, so a newest record at 100.250 is taken as 101 and is
        // not left past the edge.
        if (milliseconds != 0)
            ++last;
    }
    const INT64 seconds = ScrollSeconds();
    INT64 candidate = ScrollTime;
    // With a width of 600, a step of 60 and ScrollTime 1000, a record at 1600 gives 1600 - 600 +
    // 60 = 1060. The next jump comes when the newest time reaches 1660.
    if (!empty && last - ScrollTime >= XTimeWidth)
        candidate = last - XTimeWidth + ScrollStep;
    const INT64 candidateRecord = empty ? 0 : store->FindRecordByTime(static_cast<int>(candidate), 0);
    const int m = !empty && first < candidate ? static_cast<int>((candidate - first) / seconds) : 0;

    // A PauseResetSec of 0 or less turns the automatic return off.
    if (PauseResetSec > 0 && PauseStartTime >= 0 && Now() - PauseStartTime >= PauseResetSec) {
        PauseBaseTime = PauseStartTime = -1;
        if (ScrollTime < candidate) {
            ScrollTime = candidate;
            ScrollRecord = candidateRecord;
            SetTimeAxisStart(ScrollTime);
        }
        SetScrollBarRange(m, m);
        return TRUE;
    }

    // Read before SetScrollBarRange overwrites both values. A window scrolled back from the end is
    // left alone until the range changes.
    const bool atEnd = ScrollMax == 0 || ScrollPos == ScrollMax;
    if (PauseBaseTime == -1 && (atEnd || ScrollRangeChanged)) {
        BOOL moved = FALSE;
        if (ScrollTime < candidate) {
            ScrollTime = candidate;
            ScrollRecord = candidateRecord;
            SetTimeAxisStart(ScrollTime);
            moved = TRUE;
        }
        if (ScrollMax < m || ScrollRangeChanged) {
            ScrollRangeChanged = 0;
            SetScrollBarRange(m, atEnd ? m : ScrollPos);
        }
        return moved;
    }

    if (PauseBaseTime < 0 || !ScrollRangeChanged)
        return FALSE;
    ScrollRangeChanged = 0;
    // The paused records have dropped out of the store, so the pause restarts at the oldest one
    // left. An empty store cannot get here: first is then 0 and PauseBaseTime is not negative, so
    // store is valid.
    if (PauseBaseTime < first) {
        PauseBaseTime = first;
        PauseStartTime = Now();
        ScrollTime = first;
        ScrollRecord = store->FindRecordByTime(static_cast<int>(first), 0);
        SetScrollBarRange(m, 0);
    } else {
        ScrollRecord = empty ? 0 : store->FindRecordByTime(static_cast<int>(ScrollTime), 0);
        // Integer division gives the step, and the ends are then fixed: at or before the first
        // record it is 0, beyond the live start it is m.
        int position = static_cast<int>((ScrollTime - first) / seconds);
        if (ScrollTime <= first)
            position = 0;
        else if (candidate < ScrollTime)
            position = m;
        SetScrollBarRange(m, position);
    }
    SetTimeAxisStart(ScrollTime);
    return TRUE;
}
