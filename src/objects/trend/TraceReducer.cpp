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
    if (!m_reduce)
        return;
    const POINT lowest { m_column, m_lowest };
    const POINT highest { m_column, m_highest };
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
        OpenColumn(corner);
        Join(point);
    } else {
        OpenColumn(point);
    }
}

void TraceReducer::AddColumn(int x, const int* rows, int count, bool startsSegment)
{
    Add(POINT { x, rows[0] }, startsSegment);
    if (!m_reduce) {
        for (int i = 1; i < count; ++i)
            Emit(POINT { x, rows[i] });
        m_last = POINT { x, rows[count - 1] };
        return;
    }
    // Join of every further point, on locals so that the loop keeps them in registers.
    int joined = m_joined;
    int lowest = m_lowest;
    int lowestAt = m_lowestAt;
    int highest = m_highest;
    int highestAt = m_highestAt;
    for (int i = 1; i < count; ++i) {
        ++joined;
        const int y = rows[i];
        if (y < lowest) {
            lowest = y;
            lowestAt = joined;
        }
        if (y > highest) {
            highest = y;
            highestAt = joined;
        }
    }
    m_joined = joined;
    m_lowest = lowest;
    m_lowestAt = lowestAt;
    m_highest = highest;
    m_highestAt = highestAt;
    m_last = POINT { x, rows[count - 1] };
}

void TraceReducer::Finish()
{
    if (m_started)
        CloseColumn();
}
