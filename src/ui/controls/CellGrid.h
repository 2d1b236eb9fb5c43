#pragma once
// Per-cell values of a list, row by row; a row may be shorter than the list
// is wide (or missing) until a value is stored in it. Inserting and erasing
// columns touch only the rows that reach them.

#include <cstddef>
#include <vector>

template <typename T> class CellGrid {
public:
    std::vector<std::vector<T>> rows;

    // Only inside the grid: a row appended below it gets its grid row when it takes a value.
    void InsertRow(int row, int width)
    {
        if (row >= 0 && row < static_cast<int>(rows.size()))
            rows.insert(rows.begin() + row, std::vector<T>(static_cast<std::size_t>(width), T {}));
    }
    void EraseRow(int row)
    {
        if (row >= 0 && row < static_cast<int>(rows.size()))
            rows.erase(rows.begin() + row);
    }
    // The number of grid rows.
    int InsertColumn(int column)
    {
        for (std::vector<T>& cells : rows) {
            if (column >= 0 && column < static_cast<int>(cells.size()))
                cells.insert(cells.begin() + column, T {});
        }
        return static_cast<int>(rows.size());
    }
    void EraseColumn(int column)
    {
        for (std::vector<T>& cells : rows) {
            if (column >= 0 && column < static_cast<int>(cells.size()))
                cells.erase(cells.begin() + column);
        }
    }
    // T{} outside the stored cells.
    T Get(int row, int column) const
    {
        if (row < 0 || column < 0 || row >= static_cast<int>(rows.size()))
            return T {};
        const std::vector<T>& cells = rows[static_cast<std::size_t>(row)];
        return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : T {};
    }
};
