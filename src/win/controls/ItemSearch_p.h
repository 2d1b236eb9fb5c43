#pragma once
// The search rule that list and combo boxes share: case-insensitive, by cp932
// characters, starting after an item and wrapping around.

#include <functional>
#include <string>

namespace win {

int FindItem(
    int count, int start, const std::function<std::string(int)>& itemText, const std::string& wanted, bool exact);
// The index at which a sorted list inserts the text.
int SortedPosition(int count, const std::function<std::string(int)>& itemText, const std::string& text);

} // namespace win
