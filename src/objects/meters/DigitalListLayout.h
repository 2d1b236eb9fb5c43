#pragma once
// The cells of the value list: a grid of columns and rows over the inner
// rectangle, each cell cut into up to five fields from its edges inwards
// (number from the left, unit from the right, then value, tag and name).
// Reserved widths are half the font height a reserved character plus the
// margin; arithmetic is 64-bit and every edge is kept inside the inner
// rectangle, so no stored width can overflow a coordinate.

#include "win/kernel/WinTypes.h"

#include <array>
#include <vector>

namespace digital_list {

// Field order of the per-field settings (the number in their keys) and of the rectangle lists.
enum Field { kValue, kNumber, kName, kTag, kUnit, kFieldCount };

template <typename T> using PerField = std::array<T, kFieldCount>;

struct TableInput {
    RECT draw {};
    // 0 without a frame.
    int penWidth = 1;
    int margin = 12;
    int columns = 1;
    int rows = 1;
    // The value is shown whatever its entry says.
    PerField<bool> shown {};
    PerField<LONG> fontHeight {};
    PerField<int> reservedChars {};
};

struct TableLayout {
    RECT inner {};
    double rowHeight = 0;
    double columnWidth = 0;
    // Per field kind one rectangle per cell in cell order (column × rows + row); empty for a hidden field.
    PerField<std::vector<RECT>> cells {};
    // Per column the value field's edges over the inner rectangle's height.
    std::vector<RECT> valueBands;
    // The x positions of the vertical grid lines, each once.
    std::vector<LONG> gridLines;
};

// The nearest integer, halves upward.
LONG RoundHalfUp(double v);
// The y of the horizontal line above row k.
LONG RowTop(const TableLayout& layout, int k);

TableLayout LayOutTable(const TableInput& input);

} // namespace digital_list
