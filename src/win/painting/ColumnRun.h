#pragma once
// Rows top … bottom (inclusive) of pixel column x: the pixels of a vertical
// one-pixel line from (x, top) to (x, bottom + 1).

namespace win {

struct ColumnRun {
    int x;
    int top;
    int bottom;
};

} // namespace win
