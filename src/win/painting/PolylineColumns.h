#pragma once
// The pixels of a solid one-pixel polyline as the layer steps its lines (a
// line leaves out its end point), gathered by pixel column: the pieces that
// move at most one column make one vertical run a column, closed when the
// polyline leaves the column, so that a dense polyline costs a run a column,
// not a line a point. Pixels of one colour look the same in any order.

#include "win/kernel/WinTypes.h"
#include "win/painting/ColumnRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace win {

class PolylineColumns {
public:
    // The pixels of the piece from one point to the next; false, with nothing gathered, when it moves more
    // than one column. A vertical piece leaves out its end; one that moves a column has its first half
    // (dy / 2 + 1 pixels) in the first.
    bool AddSteep(POINT from, POINT to)
    {
        const int dx = to.x - from.x;
        if (dx < -1 || dx > 1)
            return false;
        const int dy = std::abs(to.y - from.y);
        const int sy = to.y > from.y ? 1 : -1;
        if (dx == 0) {
            if (dy > 0)
                Add(from.x, from.y, from.y + sy * (dy - 1));
            return true;
        }
        const int half = dy / 2;
        Add(from.x, from.y, from.y + sy * half);
        if (half + 1 < dy)
            Add(to.x, from.y + sy * (half + 1), to.y - sy);
        return true;
    }

    // Rows top … bottom of column x, both inked.
    void AddRows(int x, int top, int bottom) { Add(x, top, bottom); }

    // Closes the open run.
    void Flush() { m_open = false; }
    // No runs, with the list's memory kept for the next polyline.
    void Clear()
    {
        m_runs.clear();
        m_open = false;
    }

    // The runs, the open one last.
    const std::vector<ColumnRun>& Runs() const { return m_runs; }

private:
    // The open run grows where it stands in the list, so that a run is never copied.
    void Add(int x, int a, int b)
    {
        const int top = std::min(a, b);
        const int bottom = std::max(a, b);
        if (m_open) {
            ColumnRun& run = m_runs.back();
            if (x == run.x && std::int64_t(top) <= std::int64_t(run.bottom) + 1
                && std::int64_t(bottom) >= std::int64_t(run.top) - 1) {
                run.top = std::min(run.top, top);
                run.bottom = std::max(run.bottom, bottom);
                return;
            }
        }
        m_open = true;
        m_runs.push_back(ColumnRun { x, top, bottom });
    }

    std::vector<ColumnRun> m_runs;
    bool m_open = false;
};

} // namespace win
