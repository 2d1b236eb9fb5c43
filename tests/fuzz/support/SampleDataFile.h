#pragma once
// A small data file written by the data file's own writer: three channels
// (a value with a status byte, a bit and a computed value), the given number
// of records and, when asked, changed settings written behind the records.

#include <string>

namespace zmofuzz {

// The file's path in the work folder.
std::string WriteSampleDataFile(const std::string& name, int records, bool settingsBehind);

} // namespace zmofuzz
