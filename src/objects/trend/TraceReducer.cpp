/*
 * Walks a trace column by column: opening a column emits its first point at once, and its extremes
 * wait until the next column, piece or the end closes it.
 */
#include "objects/trend/TraceReducer.h"

TraceReducer::TraceReducer(bool steps, bool reduce)
    : m_steps(steps)
    , m_reduce(reduce)
{
}

void TraceReducer::OpenColumn(POINT point)
{
    Emit(point);
    m_column = point.x;
    m_joined = 0;
    m_lowest = m_highest = point.y;
    m_lowestAt = m_highestAt = 0;
    m_last = point;
}

void TraceReducer::CloseColumn()
{
    // Without reduction, Join has already emitted each point, so nothing is pending.
    if (!m_reduce)
        return;
    const POINT lowest { m_column, m_lowest };
    const POINT highest { m_column, m_highest };
    // Rows 5, 2, 9, 4 emit 5 on opening, then 2, 9 and 4 here.
    const bool lowestFirst = m_lowestAt <= m_highestAt;
    Emit(lowestFirst ? lowest : highest);
    Emit(lowestFirst ? highest : lowest);
    Emit(m_last);
}

void TraceReducer::MoveTo(POINT point)
{
    if (m_started)
        CloseColumn();
    m_pieces.push_back(0);
    OpenColumn(point);
    m_started = true;
}

void TraceReducer::Open(POINT point, bool startsSegment)
{
    if (!m_started) {
        MoveTo(point);
        return;
    }
    CloseColumn();
    // Taken before OpenColumn overwrites m_last with the new point.
    const POINT corner { point.x, m_last.y };
    if (startsSegment) {
        // The step's run across still belongs to the piece that ends here.
        if (m_steps)
            Emit(corner);
        m_pieces.push_back(0);
        OpenColumn(point);
        return;
    }
    if (m_steps) {
        // Opening at the corner makes the old height part of this column's extremes, so the
        // vertical run is kept.
        OpenColumn(corner);
        Join(point);
    } else {
        OpenColumn(point);
    }
}

void TraceReducer::AddColumn(int x, const int* rows, int count, bool startsSegment)
{
    Add(POINT { x, rows[0] }, startsSegment);
    for (int i = 1; i < count; ++i)
        Join(POINT { x, rows[i] });
}

void TraceReducer::Finish()
{
    if (m_started)
        CloseColumn();
}
