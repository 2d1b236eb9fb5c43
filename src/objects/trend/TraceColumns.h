#pragma once
// A one-pixel solid trace as the pixels its polyline inks, without the
// polyline: a vertical run for each pixel column its pieces pass through one
// column at a time, and as lines the pieces that jump farther. The runs and
// lines together ink what a polyline through the same points inks.

#include "win/kernel/WinTypes.h"
#include "win/painting/ColumnRun.h"
#include "win/painting/PolylineColumns.h"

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
    // After the last point: closes the open run.
    void Finish() { m_columns.Flush(); }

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
