#pragma once
// The WT meters' command and reply texts and the parsing of their replies. No
// library call and no driver state: the driver feeds it what it received.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// A ":NUM:ITEM<n>?" reply: function, element and order, as many as given.
struct ItemReply {
    int count = 0; // 1 to 3 when valid
    std::string fields[3];
};

// Valid with one to three fields, none of them empty.
bool ParseItemReply(const std::string& reply, ItemReply& item);

// The values of a ":MEAS:NORM:VAL?" reply: its fields as floats, empty ones
// skipped, at most the first kMaxTextFields; a field that is no number is
// infinity, no valid reading. A time item at position
// timeItem (-1 none) takes three fields, hours, minutes and seconds, and
// becomes their seconds. Returns how many values were delivered; positions
// past them are the caller's to mark.
constexpr int kMaxTextFields = 1024;
int ParseNormalTextValues(const std::string& reply, int timeItem, std::vector<float>& values);

// The model an identity reply's model field names.
struct ModelIdentity {
    enum class Result { Recognised, Unknown, UnknownElements };
    Result result = Result::Unknown;
    std::string equipment; // set as far as the field was recognised
    int elements = 0;
    std::vector<std::string> elementModels;
};

ModelIdentity RecognizeModel(const std::string& modelField);

// The four fields of an "*IDN?" reply; false for any other count.
bool SplitIdentity(const std::string& reply, std::vector<std::string>& fields);

// The per-scan reads, which the trace does not echo.
bool IsScanRead(const std::string& command);

} // namespace WtProtocol
