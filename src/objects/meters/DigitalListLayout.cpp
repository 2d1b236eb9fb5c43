/*
 * Works out the rectangles and vertical grid lines of a multi-column table of values. LayOutTable
 * runs a one-shot builder: it first fixes the inner rectangle and the fractional cell size, then
 * cuts each column into field spans and repeats those spans for every row. Spans are computed
 * unclamped and are limited to the inner rectangle only when they become rectangles or grid lines.
 */
#include "objects/meters/DigitalListLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace digital_list {

namespace {

using Coord = long long;

struct Span {
    Coord left = 0;
    Coord right = 0;
};

class TableBuilder {
public:
    // Font heights may be negative, hence the absolute value. Height -20 with 6 reserved
    // characters and margin 12 gives 20 × 6 / 2 + 12 = 72.
    explicit TableBuilder(const TableInput& input)
        : m_input(input)
    {
        const Coord m = input.margin;
        for (int f = 0; f < kFieldCount; ++f)
            m_width[f] = std::llabs(static_cast<Coord>(input.fontHeight[f])) * input.reservedChars[f] / 2 + m;
        m_shown = input.shown;
        m_shown[kValue] = true;
    }

    TableLayout Build()
    {
        LayOutInner();
        for (int f = 0; f < kFieldCount; ++f)
            if (m_shown[f])
                m_layout.cells[f].reserve(static_cast<std::size_t>(m_input.columns) * m_input.rows);
        for (int c = 0; c < m_input.columns; ++c)
            LayOutColumn(c);
        std::vector<LONG>& lines = m_layout.gridLines;
        // Neighbouring fields can add the same x, and clamping can fold several onto one edge;
        // unique removes only adjacent duplicates, so the sort must come first.
        std::sort(lines.begin(), lines.end());
        lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        // The result is moved out, so a builder can be used for one Build only.
        return std::move(m_layout);
    }

private:
    void LayOutInner()
    {
        // The draw rectangle's right and bottom are taken as inclusive, hence the + 1. Draw edges
        // 0 to 99 give 0 to 100 with pen width 1, and 2 to 98 with pen width 3.
        RECT inner { m_input.draw.left, m_input.draw.top, m_input.draw.right + 1, m_input.draw.bottom + 1 };
        if (m_input.penWidth > 1) {
            const LONG d = m_input.penWidth - 1;
            inner = RECT { inner.left + d, inner.top + d, inner.right - d, inner.bottom - d };
        }
        m_layout.inner = inner;
        // The sizes stay fractional and only the edges are rounded, so errors don't add up: 100
        // high in 3 rows puts the tops at 0, 33 and 67.
        m_layout.rowHeight = static_cast<double>(inner.bottom - inner.top) / m_input.rows;
        m_layout.columnWidth = static_cast<double>(inner.right - inner.left) / m_input.columns;
    }

    LONG X(Coord v) const
    {
        const RECT& inner = m_layout.inner;
        // std::clamp needs its lower bound not above the upper one, which a thick pen on a small
        // rectangle would break without the max.
        return static_cast<LONG>(std::clamp<Coord>(v, inner.left, std::max(inner.left, inner.right)));
    }

    // A field with no room left is empty rather than reversed.
    RECT Cell(const Span& span, LONG top, LONG bottom) const
    {
        const LONG left = X(span.left);
        return RECT { left, top, std::max(left, X(span.right)), bottom };
    }

    void AddGridLine(Coord x) { m_layout.gridLines.push_back(X(x)); }

    // The fields' spans of a column; they are the same in every row.
    PerField<Span> ColumnSpans(int c)
    {
        const RECT& inner = m_layout.inner;
        const bool last = c == m_input.columns - 1;
        Coord x0 = inner.left + RoundHalfUp(c * m_layout.columnWidth);
        Coord x1 = last ? inner.right : inner.left + RoundHalfUp((c + 1) * m_layout.columnWidth);
        PerField<Span> s {};
        if (m_shown[kNumber]) {
            s[kNumber] = Span { x0, x0 + m_width[kNumber] };
            x0 = s[kNumber].right;
            AddGridLine(x0);
        }
        if (m_shown[kUnit]) {
            s[kUnit] = Span { x1 - m_width[kUnit], x1 };
            if (!last)
                AddGridLine(x1);
            x1 = s[kUnit].left;
        }
        Coord valueLeft = x1 - m_width[kValue];
        // The value takes all the remaining space when its reserved width doesn't fit, or when
        // neither tag nor name is there to use the rest.
        if (valueLeft < x0 || (!m_shown[kTag] && !m_shown[kName]))
            valueLeft = x0;
        s[kValue] = Span { valueLeft, x1 };
        // Without a unit, x1 is the column's own right edge, which gets no line in the last
        // column.
        if (m_shown[kUnit] || !last)
            AddGridLine(x1);
        x1 = valueLeft;
        if (m_shown[kTag]) {
            // Beside a name the tag keeps its reserved width and may reach left of x0; the name's
            // span is then reversed and Cell makes it empty.
            s[kTag] = Span { m_shown[kName] ? x1 - m_width[kTag] : x0, x1 };
            AddGridLine(x1);
            if (m_shown[kName])
                x1 = s[kTag].left;
        }
        if (m_shown[kName]) {
            s[kName] = Span { x0, x1 };
            AddGridLine(x1);
        }
        return s;
    }

    void LayOutColumn(int c)
    {
        const PerField<Span> spans = ColumnSpans(c);
        const RECT& inner = m_layout.inner;
        m_layout.valueBands.push_back(Cell(spans[kValue], inner.top, inner.bottom));
        for (int r = 0; r < m_input.rows; ++r) {
            const LONG y0 = RowTop(m_layout, r);
            // The last row ends exactly on the inner edge; the others end where the next row
            // starts, leaving no gaps.
            const LONG y1 = r == m_input.rows - 1 ? inner.bottom : RowTop(m_layout, r + 1);
            for (int f = 0; f < kFieldCount; ++f)
                if (m_shown[f])
                    m_layout.cells[f].push_back(Cell(spans[f], y0, y1));
        }
    }

    const TableInput& m_input;
    PerField<Coord> m_width {};
    PerField<bool> m_shown {};
    TableLayout m_layout;
};

} // namespace

LONG RoundHalfUp(double v)
{
    return static_cast<LONG>(std::trunc(v + 0.5));
}

LONG RowTop(const TableLayout& layout, int k)
{
    return layout.inner.top + RoundHalfUp(k * layout.rowHeight);
}

TableLayout LayOutTable(const TableInput& input)
{
    return TableBuilder(input).Build();
}

} // namespace digital_list
