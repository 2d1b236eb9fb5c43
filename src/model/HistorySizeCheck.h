#pragma once
// The record count of a history read from an ini section: a negative count,
// or one larger than the keys the section holds, comes from a damaged file
// and is refused with a log line rather than used to size the history.

#include <string>

class IniFile;

bool IsHistorySizeAcceptable(const IniFile& ini, const std::string& section, const char* sizeKey, int count);
