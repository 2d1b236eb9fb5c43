#pragma once
// The sorted view of a history list: indexes ordered by several keys in turn,
// the records themselves left in place.

#include "win/kernel/WinTypes.h"

#include <algorithm>
#include <numeric>
#include <vector>

template <typename Records, typename Compare>
void SortHistoryIndexes(const Records& records, const std::vector<int>& keys, int defaultKey, BOOL descending,
    Compare compareByKey, std::vector<int>& indexes)
{
    const std::vector<int> used = keys.empty() ? std::vector<int> { defaultKey } : keys;
    indexes.resize(records.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::stable_sort(indexes.begin(), indexes.end(), [&](int a, int b) {
        for (int key : used) {
            const int order
                = compareByKey(*records[static_cast<std::size_t>(a)], *records[static_cast<std::size_t>(b)], key);
            if (order != 0)
                return descending ? order > 0 : order < 0;
        }
        return false;
    });
}
