#pragma once
// A row of the channel list as the drivers' row checks receive it: the
// column ids in the list's order and cells placed at their ids.

#include <string>
#include <utility>
#include <vector>

namespace zmotest {

inline const std::vector<int>& ChannelListColumnIds()
{
    static const std::vector<int> ids = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31 };
    return ids;
}

// The type column, where the typed cells of a row begin.
constexpr int kChannelListTypeColumn = 4;

using RowCells = std::vector<std::pair<int, std::string>>;

// Cells from the type column on, each at its column id, the others empty.
inline std::vector<std::string> ChannelListRow(const RowCells& cells)
{
    std::vector<std::string> row(ChannelListColumnIds().size() - kChannelListTypeColumn);
    for (const auto& [id, text] : cells)
        row[static_cast<std::size_t>(id - kChannelListTypeColumn)] = text;
    return row;
}

} // namespace zmotest
