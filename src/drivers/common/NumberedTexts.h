#pragma once
// A constant table of texts by number, sorted by number, as the units'
// error texts are kept.

#include <algorithm>
#include <iterator>
#include <string>

struct NumberedText {
    int Number;
    const char* Text;
};

// The text of the number; empty for a number the table lacks.
template <std::size_t N> std::string TextOfNumber(const NumberedText (&table)[N], int number)
{
    const auto found = std::lower_bound(std::begin(table), std::end(table), number,
        [](const NumberedText& row, int wanted) { return row.Number < wanted; });
    return found != std::end(table) && found->Number == number ? found->Text : "";
}
