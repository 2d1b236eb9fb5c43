#pragma once
// The row buttons of the setting dialogs that list chosen entries: the
// selected rows of the list, and those rows moved up, moved down or removed
// among the entries the rows show, in step with them.

#include "ui/controls/CListCtrlEx.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Ascending; rows beyond the entries (none while the list mirrors them) are left out.
inline std::vector<int> SelectedRowsBelow(const CListCtrlEx& list, std::size_t entryCount)
{
    std::vector<int> rows;
    list.GetSelectedItems(rows);
    const int count = static_cast<int>(entryCount);
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }), rows.end());
    return rows;
}

// Each row exchanges with the one above; nothing moves when the first is row 0. FALSE when nothing moved.
template <typename Entry>
bool MoveRowsUp(std::vector<Entry>& entries, const std::vector<int>& rows)
{
    if (rows.empty() || rows.front() <= 0)
        return false;
    for (const int row : rows)
        std::swap(entries[static_cast<std::size_t>(row)], entries[static_cast<std::size_t>(row - 1)]);
    return true;
}

// From the last row up, each exchanges with the one below; nothing moves when the last is the last entry.
template <typename Entry>
bool MoveRowsDown(std::vector<Entry>& entries, const std::vector<int>& rows)
{
    if (rows.empty() || rows.back() >= static_cast<int>(entries.size()) - 1)
        return false;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        std::swap(entries[static_cast<std::size_t>(*row)], entries[static_cast<std::size_t>(*row + 1)]);
    return true;
}

template <typename Entry>
void EraseRows(std::vector<Entry>& entries, const std::vector<int>& rows)
{
    int removed = 0;
    for (const int row : rows) {
        entries.erase(entries.begin() + (row - removed));
        ++removed;
    }
}
