#pragma once
// The unit's setting lists read back into the channel records and the math
// table: one reply line at a time, with no line and no thread. Settings a
// line does not fully give stay as they were.

#include <string>

class CDarwin;
class CDarwinRangeInfo;
struct CalcChannelRecord;
struct CalcChannelTable;

namespace DarwinReadBack {

// The lines of one channel's list; the range line is kept for the end.
struct ChannelReply {
    bool HasRange = false;
    std::string RangeLine;
};

// "SN" (taken only while the record has no unit), "SR"/"SO", "SA", "SV".
void ApplyChannelLine(const std::string& line, CDarwinRangeInfo& record, ChannelReply& reply);

// The range line of an input channel; the driver gives the tables and the
// reference channel of a difference.
void ApplyInputRange(const std::string& rangeLine, CDarwin& driver, CDarwinRangeInfo& record);
// The range line of a math channel ("A01,ON,formula,min,max,decimals").
void ApplyMathRange(const std::string& rangeLine, CDarwinRangeInfo& record, CalcChannelRecord& math);

// One line of the math list ("SOA", "SKK", "SNA") into the table; records
// holds how many math records may be taken.
void ApplyMathSettingLine(const std::string& line, int records, CalcChannelTable& table);

} // namespace DarwinReadBack
