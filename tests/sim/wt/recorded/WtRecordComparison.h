#pragma once
// A recorded file of the WT1800 of the end-to-end checks against the
// simulator's log: the item commands sent, and every record equal to one
// logged meter update, the updates never going back.

#include <string>
#include <vector>

namespace zmosim {

// True when at least twenty records all match; the report names each
// compared channel with its recorded and its logged value.
bool CompareWtRecords(const std::string& dataFile, const std::string& logFile, std::vector<std::string>& report);

} // namespace zmosim
