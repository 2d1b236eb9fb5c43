#pragma once
// A small data file written by the data file's own writer: three channels
// (a value with a status byte, a bit and a computed value), the given number
// of records and, when asked, changed settings written behind the records or
// a history of messages among the records.

#include <string>

namespace zmofuzz {

// The file's path in the work folder.
std::string WriteSampleDataFile(const std::string& name, int records, bool settingsBehind);
// Records every intervalMs with two messages in their period, one of them with a comma and a quote.
std::string WriteSampleDataFileWithHistory(const std::string& name, int records, int intervalMs);

} // namespace zmofuzz
