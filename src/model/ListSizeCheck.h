#pragma once
// The count of a list stored in an ini section (history records, expression
// lines): a negative count, or one larger than the keys the section holds,
// comes from a damaged file and is refused with a log line rather than used
// to size the list.

#include <string>

class IniFile;

bool IsListSizeAcceptable(const IniFile& ini, const std::string& section, const char* sizeKey, int count);
