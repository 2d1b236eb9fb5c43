#pragma once
// The line protocol between the stand-in unit library and the simulated
// unit: a request "name token..." and a reply "result detail item token...",
// each ending in CR LF; a token is a decimal integer or "x" and the hex
// digits of a record.

#include <cstddef>
#include <string>
#include <vector>

namespace mxstandin {

struct MxReply {
    int Result = 0;
    int Detail = 0;
    int Item = -1;
    std::vector<std::string> Tokens;
};

// A data record travels as its seconds, its milliseconds and one record
// token of its channels, each a 16-bit value, the alarm types of the four
// levels and their on flags, a byte each.
constexpr std::size_t kWireChannelSize = 10;
constexpr std::size_t kWireAlarmTypes = 2;
constexpr std::size_t kWireAlarmOn = 6;
constexpr std::size_t kWireRecordTokens = 3;
// Channel information travels as one record token of {FIFO, index} int32 pairs.
constexpr std::size_t kWireInfoSize = 8;

std::string IntToken(long long value);
std::string RecordToken(const void* record, std::size_t size);
// False unless the token is a record of exactly that size.
bool ReadRecordToken(const std::string& token, void* record, std::size_t size);
// False unless the token is a whole decimal integer.
bool ReadIntToken(const std::string& token, long long& value);

// The line without its line end.
std::string RequestLine(const std::string& name, const std::vector<std::string>& tokens);
std::string ReplyLine(const MxReply& reply);
// A line split at its spaces.
std::vector<std::string> SplitLine(const std::string& line);
// False unless the line begins with three integers.
bool ParseReply(const std::string& line, MxReply& reply);

} // namespace mxstandin
