#pragma once
// A one-pixel solid trace as the pixels its polyline inks, without the
// polyline: a vertical run for each pixel column its pieces pass through one
// column at a time, and as lines the pieces that jump farther. The runs and
// lines together ink what a polyline through the same points inks.

#include "win/kernel/WinTypes.h"
#include "win/painting/ColumnRun.h"
#include "win/painting/PolylineColumns.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

class TraceColumns {
public:
    void Lift() { m_down = false; }
    void Emit(POINT point)
    {
        if (m_down && !m_columns.AddSteep(m_pen, point))
            AddLine(m_pen, point);
        m_pen = point;
        m_down = true;
    }
    // A column the trace goes on from: the move from the pen to entry, then every row from lowest to highest
    // of entry's column (the line onwards inks the last row however the points reached it); the pen ends on
    // lastRow. A move of one column puts its first half in the pen's column and the rest with the column's
    // own rows, as a polyline steps it.
    void EmitColumn(POINT entry, int lowest, int highest, int lastRow)
    {
        const int dx = entry.x - m_pen.x;
        if (m_down && (dx == 1 || dx == -1)) {
            const int dy = std::abs(entry.y - m_pen.y);
            const int sy = entry.y > m_pen.y ? 1 : -1;
            const int half = dy / 2;
            m_columns.AddRows(m_pen.x, m_pen.y, m_pen.y + sy * half);
            const int entered = half + 1 < dy ? m_pen.y + sy * (half + 1) : entry.y;
            m_columns.AddRows(entry.x, std::min(lowest, entered), std::max(highest, entered));
        } else {
            Emit(entry);
            m_columns.AddRows(entry.x, lowest, highest);
        }
        m_pen = POINT { entry.x, lastRow };
        m_down = true;
    }
    // After the last point: closes the open run.
    void Finish() { m_columns.Flush(); }
    // Nothing drawn, with the lists' memory kept for the next trace.
    void Clear()
    {
        m_columns.Clear();
        m_linePoints.clear();
        m_linePieces.clear();
        m_down = false;
        m_pen = POINT {};
    }

    const std::vector<win::ColumnRun>& Runs() const { return m_columns.Runs(); }
    // The lines, as polylines of consecutive lines that meet.
    const std::vector<POINT>& LinePoints() const { return m_linePoints; }
    const std::vector<int>& LinePieces() const { return m_linePieces; }

private:
    void AddLine(POINT from, POINT to);

    win::PolylineColumns m_columns;
    std::vector<POINT> m_linePoints;
    std::vector<int> m_linePieces;
    bool m_down = false;
    POINT m_pen {};
};
