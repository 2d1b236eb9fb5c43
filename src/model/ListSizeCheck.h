#pragma once
// The count of a list stored in an ini section (history records, expression
// lines). Entries missing from the section read as defaults, so a fixed
// maximum of the list, not the keys present, bounds what a damaged count costs.

#include <string>
#include <string_view>

class IniFile;

// Most expression lines of either formula list that a file can give.
constexpr int kMaxFormulaLines = 65536;

// The count clamped to 0 .. maximum; a count outside is logged.
int BoundedListSize(const std::string& section, const char* sizeKey, int count, int maximum);

// The count cut to the records that the section holds: one past the highest
// index i with a key "<prefix><i>." (i written as "%03u"). Records missing at
// the end are not made up from defaults; those missing in between still are.
int PresentRecordCount(const IniFile& ini, const std::string& section, std::string_view prefix, int count);
