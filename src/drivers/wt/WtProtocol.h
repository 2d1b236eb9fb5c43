#pragma once
// The WT meters' command and reply texts and the parsing of their replies. No
// library call and no driver state: the driver feeds it what it received.

#include <cstdint>
#include <functional>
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

// One piece of a block's data: (write position, bytes asked, out received,
// out end flag) -> the library's result, 0 for success.
using BlockPieceReader = std::function<int(char*, int, int*, int*)>;

enum class BlockRead { Complete, CallFailed, Malformed };

// Reads pieces into the buffer until the end flag comes, asking each time for
// what is left of asked bytes. A piece of 0 bytes without the end flag, one
// larger than asked, or the asked bytes used up without the end flag is
// malformed; no piece is offered room beyond the asked bytes.
BlockRead ReadBlockPieces(char* buffer, int asked, const BlockPieceReader& read);

// The per-scan reads, which the trace does not echo.
bool IsScanRead(const std::string& command);

} // namespace WtProtocol
