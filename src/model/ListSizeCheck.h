#pragma once
// The count of a list stored in an ini section (history records, expression
// lines). Entries missing from the section read as defaults, so a fixed
// maximum of the list, not the keys present, bounds what a damaged count costs.

#include <string>

// Most expression lines of either formula list that a file can give.
constexpr int kMaxFormulaLines = 65536;

// The count clamped to 0 .. maximum; a count outside is logged.
int BoundedListSize(const std::string& section, const char* sizeKey, int count, int maximum);
