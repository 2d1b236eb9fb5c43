#pragma once
// The points of a trace that its pixel columns show. Of the points that fall
// into one column only the first, the lowest and the highest (in the order
// they come) and the last are kept: a line through them inks the pixels of a
// line through every point, one-pixel or wide, as long as each piece is drawn
// on its own or the pen is one pixel and solid. Dashed pens keep every point,
// as their dashes run along the whole path.

#include "win/kernel/WinTypes.h"

#include <vector>

class TraceReducer {
public:
    // steps: between two columns the trace runs across at the old height first, then up or down.
    TraceReducer(bool steps, bool reduce);

    // A new piece of line begins at the point.
    void MoveTo(POINT point);
    // The points (x, rows[i]) of one column in their order (count > 0); startsSegment: the first of them
    // begins a new piece when it opens a column.
    void AddColumn(int x, const int* rows, int count, bool startsSegment);
    // A column of a trace whose pixels do not depend on the order of a column's points (a one-pixel solid
    // pen): its first and last row and the lowest and highest row of all its points.
    void AddColumnExtremes(int x, int first, int lowest, int highest, int last, bool startsSegment)
    {
        Add(POINT { x, first }, startsSegment);
        Join(POINT { x, lowest });
        Join(POINT { x, highest });
        Join(POINT { x, last });
    }
    // After the last point: closes the open column, so that the pieces are complete.
    void Finish();

    const std::vector<POINT>& Points() const { return m_points; }
    // The number of points of each piece, in order.
    const std::vector<int>& Pieces() const { return m_pieces; }
    bool HasPoint() const { return m_started; }
    POINT LastPoint() const { return m_last; }

private:
    // startsSegment: the point begins a new piece when it opens a column.
    void Add(POINT point, bool startsSegment)
    {
        if (m_started && point.x == m_column)
            Join(point);
        else
            Open(point, startsSegment);
    }
    // A point repeated draws nothing, so a reduced trace leaves it out.
    void Emit(POINT point)
    {
        int& piece = m_pieces.back();
        if (m_reduce && piece > 0) {
            const POINT& previous = m_points.back();
            if (previous.x == point.x && previous.y == point.y)
                return;
        }
        m_points.push_back(point);
        ++piece;
    }
    void OpenColumn(POINT point);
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
        }
        if (point.y > m_highest) {
            m_highest = point.y;
            m_highestAt = m_joined;
        }
    }
    // The first point, or one in a column of its own.
    void Open(POINT point, bool startsSegment);
    void CloseColumn();

    bool m_steps;
    bool m_reduce;
    bool m_started = false;
    POINT m_last {};
    // The open column: its lowest and highest y, each with the place in the column where it first came.
    int m_column = 0;
    int m_joined = 0;
    int m_lowest = 0;
    int m_lowestAt = 0;
    int m_highest = 0;
    int m_highestAt = 0;
    std::vector<POINT> m_points;
    std::vector<int> m_pieces;
};
