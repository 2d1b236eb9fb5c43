#pragma once
// The points of a trace that its pixel columns show. Of the points that fall
// into one column only the first, the lowest and the highest (in the order
// they come, or first the one the last point came back to) and the last are
// kept: a line through them inks the pixels of a line through every point,
// one-pixel or wide, as long as each piece is drawn on its own or the pen is
// one pixel and solid. Dashed pens keep every point, as their dashes run
// along the whole path.
//
// The kept points go to the output in order: Lift() before the first point of
// each piece of line, Emit(point) for each point of it, and Finish() after the
// last point of the trace. An output whose pixels do not depend on the order of
// a column's points may also take a column the piece goes on from at once, as
// EmitColumn(entry, lowest, highest, last row).

#include "win/kernel/WinTypes.h"

#include <algorithm>

template <typename Output> class TraceReducer {
public:
    // steps: between two columns the trace runs across at the old height first, then up or down.
    TraceReducer(bool steps, bool reduce)
        : m_steps(steps)
        , m_reduce(reduce)
    {
    }

    // A new trace, the output emptied with its memory kept.
    void Restart(bool steps, bool reduce)
    {
        m_steps = steps;
        m_reduce = reduce;
        m_started = false;
        m_last = m_emitted = POINT {};
        m_pieceEmpty = true;
        m_column = m_joined = m_lowest = m_lowestAt = m_highest = m_highestAt = 0;
        m_lowestLeft = m_highestLeft = m_settled = false;
        m_output.Clear();
    }

    // A new piece of line begins at the point.
    void MoveTo(POINT point)
    {
        if (m_started)
            CloseColumn();
        NewPiece();
        OpenColumn(point);
        m_started = true;
    }
    // The points (x, rows[i]) of one column in their order (count > 0); startsSegment: the first of them
    // begins a new piece when it opens a column.
    void AddColumn(int x, const int* rows, int count, bool startsSegment)
    {
        Add(POINT { x, rows[0] }, startsSegment);
        for (int i = 1; i < count; ++i)
            Join(POINT { x, rows[i] });
    }
    // A column of a trace whose pixels do not depend on the order of a column's points (a one-pixel solid
    // pen): its first and last row and the lowest and highest row of all its points. Only for a column the
    // piece goes on from: its line onwards inks the last row, which otherwise depends on whether the points
    // had come to that row and left it before.
    void AddColumnExtremes(int x, int first, int lowest, int highest, int last, bool startsSegment)
    {
        if constexpr (kTakesColumns) {
            if (m_reduce && m_started && x != m_column && !startsSegment) {
                AddWholeColumn(x, first, lowest, highest, last);
                return;
            }
        }
        Add(POINT { x, first }, startsSegment);
        Join(POINT { x, lowest });
        Join(POINT { x, highest });
        Join(POINT { x, last });
    }
    // After the last point: closes the open column, so that the pieces are complete.
    void Finish()
    {
        if (m_started)
            CloseColumn();
        m_output.Finish();
    }

    const Output& Result() const { return m_output; }
    Output& Result() { return m_output; }
    bool HasPoint() const { return m_started; }
    POINT LastPoint() const { return m_last; }

private:
    // An output that takes a column the trace goes on from as the span of its rows, in place of its points.
    static constexpr bool kTakesColumns = requires(Output& output) { output.EmitColumn(POINT {}, 0, 0, 0); };

    // A new column the piece goes on from, handed over whole: its rows enter from the open column's last point
    // (across at that point's height first when in steps) and span the lowest to the highest. Nothing of it is
    // left to close; a further point of it opens it again at its last point.
    void AddWholeColumn(int x, int first, int lowest, int highest, int last)
    {
        CloseColumn();
        const POINT entry { x, m_steps ? m_last.y : first };
        m_output.EmitColumn(entry, std::min(lowest, entry.y), std::max(highest, entry.y), last);
        m_column = x;
        m_last = POINT { x, last };
        m_emitted = m_last;
        m_pieceEmpty = false;
        m_settled = true;
    }
    // startsSegment: the point begins a new piece when it opens a column.
    void Add(POINT point, bool startsSegment)
    {
        if (m_started && point.x == m_column) {
            if (m_settled)
                OpenColumn(m_last);
            Join(point);
        } else {
            Open(point, startsSegment);
        }
    }
    void NewPiece()
    {
        m_output.Lift();
        m_pieceEmpty = true;
    }
    // A point repeated draws nothing, so a reduced trace leaves it out.
    void Emit(POINT point)
    {
        if (m_reduce && !m_pieceEmpty && m_emitted.x == point.x && m_emitted.y == point.y)
            return;
        m_output.Emit(point);
        m_emitted = point;
        m_pieceEmpty = false;
    }
    void OpenColumn(POINT point)
    {
        Emit(point);
        m_settled = false;
        m_column = point.x;
        m_joined = 0;
        m_lowest = m_highest = point.y;
        m_lowestAt = m_highestAt = 0;
        m_lowestLeft = m_highestLeft = false;
        m_last = point;
    }
    // A further point of the open column.
    void Join(POINT point)
    {
        m_last = point;
        if (!m_reduce) {
            Emit(point);
            return;
        }
        ++m_joined;
        if (point.y < m_lowest) {
            m_lowest = point.y;
            m_lowestAt = m_joined;
            m_lowestLeft = false;
        } else if (point.y > m_lowest) {
            m_lowestLeft = true;
        }
        if (point.y > m_highest) {
            m_highest = point.y;
            m_highestAt = m_joined;
            m_highestLeft = false;
        } else if (point.y < m_highest) {
            m_highestLeft = true;
        }
    }
    // The first point, or one in a column of its own.
    void Open(POINT point, bool startsSegment)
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
            NewPiece();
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
    void CloseColumn()
    {
        if (m_reduce && !m_settled)
            EmitExtremes();
    }
    // The open column's lowest and highest point, in the order that inks what its points ink, and its last.
    void EmitExtremes()
    {
        const POINT lowest { m_column, m_lowest };
        const POINT highest { m_column, m_highest };
        bool lowestFirst = m_lowestAt <= m_highestAt;
        // A line leaves out its end: a last point on the row kept second would leave that row blank where
        // the points, having come back to it, ink it. The row left before goes first.
        if (lowestFirst ? m_last.y == m_highest && m_highestLeft : m_last.y == m_lowest && m_lowestLeft)
            lowestFirst = !lowestFirst;
        Emit(lowestFirst ? lowest : highest);
        Emit(lowestFirst ? highest : lowest);
        Emit(m_last);
    }

    bool m_steps;
    bool m_reduce;
    bool m_started = false;
    POINT m_last {};
    // The last point given to the output, and whether its piece has none yet.
    POINT m_emitted {};
    bool m_pieceEmpty = true;
    // The open column: its lowest and highest y, each with the place in the column where it first came and
    // whether a later point has left it.
    int m_column = 0;
    int m_joined = 0;
    int m_lowest = 0;
    int m_lowestAt = 0;
    int m_highest = 0;
    int m_highestAt = 0;
    bool m_lowestLeft = false;
    bool m_highestLeft = false;
    // The open column went out whole.
    bool m_settled = false;
    Output m_output;
};
