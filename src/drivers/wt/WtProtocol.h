#pragma once
// The WT meters' command and reply texts and the parsing of their replies. No
// library call and no driver state: the driver feeds it what it received.

#include <cstdint>
#include <string>

namespace WtProtocol {

constexpr char kErrorQueueQuery[] = ":STAT:ERR?";
constexpr char kConditionQuery[] = ":STAT:COND?";

// One ":STAT:ERR?" reply: "<number>,<text>".
struct ErrorQueueReply {
    bool readable = false; // at least two fields
    int number = 0;
    std::string text;  // the second field, quotes kept
    std::string whole; // the reply without its trailing CR and LF characters
};

ErrorQueueReply ParseErrorQueueReply(const std::string& reply);

// The meter's over-range and missing-data codes.
bool IsInvalidValuePattern(std::uint32_t bits);

// Turns the first bytes / 4 big-endian single-precision words of a block into
// host floats in place, over-range and missing codes into positive infinity.
void ConvertScanBlock(char* data, int bytes);

// The per-scan reads, which the trace does not echo.
bool IsScanRead(const std::string& command);

} // namespace WtProtocol
