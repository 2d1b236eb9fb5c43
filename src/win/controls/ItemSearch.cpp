/*
 * Finds a text among items, or its place in a sorted list, reading items through a callback and
 * ignoring case.
 */
#include "win/controls/ItemSearch_p.h"

#include "win/text/Cp932.h"

namespace win {

int FindItem(
    int count, int start, const std::function<std::string(int)>& itemText, const std::string& wanted, bool exact)
{
    const int first = start < 0 || start >= count ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        // With 5 items and start 3 the order is 4, 0, 1, 2, 3, so the start item comes last.
        const int index = (first + step) % count;
        const std::string text = itemText(index);
        const std::string head = exact ? text : text.substr(0, wanted.size());
        if (CompareMultibyteNoCase(head, wanted) == 0)
            return index;
    }
    return -1;
}

int SortedPosition(int count, const std::function<std::string(int)>& itemText, const std::string& text)
{
    int index = 0;
    // Passing equal texts puts a new duplicate after the existing ones.
    while (index < count && CompareMultibyteNoCase(itemText(index), text) <= 0)
        ++index;
    return index;
}

} // namespace win
