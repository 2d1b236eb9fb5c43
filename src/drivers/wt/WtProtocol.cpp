#include "drivers/wt/WtProtocol.h"

#include "core/TextUtility.h"

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace WtProtocol {

namespace {

constexpr std::uint32_t kInvalidPatterns[] = { 0x7E94F56A, 0x7E951B00, 0x7E951BEE, 0x7E94F500 };

} // namespace

ErrorQueueReply ParseErrorQueueReply(const std::string& reply)
{
    ErrorQueueReply parsed;
    std::vector<std::string> fields;
    if (SplitFields(reply, ",", fields) < 2)
        return parsed;
    parsed.readable = true;
    parsed.number = std::atoi(fields[0].c_str());
    parsed.text = fields[1];
    parsed.whole = reply;
    while (!parsed.whole.empty() && (parsed.whole.back() == '\r' || parsed.whole.back() == '\n'))
        parsed.whole.pop_back();
    return parsed;
}

bool IsInvalidValuePattern(std::uint32_t bits)
{
    for (const std::uint32_t pattern : kInvalidPatterns) {
        if (bits == pattern)
            return true;
    }
    return false;
}

void ConvertScanBlock(char* data, int bytes)
{
    for (int word = 0; word < bytes / 4; ++word) {
        auto* at = reinterpret_cast<unsigned char*>(data) + word * 4;
        const std::uint32_t bits = std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8
            | std::uint32_t(at[3]);
        float value = 0;
        if (IsInvalidValuePattern(bits))
            value = std::numeric_limits<float>::infinity();
        else
            std::memcpy(&value, &bits, sizeof value);
        std::memcpy(at, &value, sizeof value);
    }
}

BlockRead ReadBlockPieces(char* buffer, int asked, const BlockPieceReader& read)
{
    char* position = buffer;
    int left = asked;
    for (;;) {
        if (left <= 0)
            return BlockRead::Malformed;
        int received = 0;
        int end = 0;
        if (read(position, left, &received, &end) != 0)
            return BlockRead::CallFailed;
        if (received < 0 || received > left || (received == 0 && end == 0))
            return BlockRead::Malformed;
        if (end != 0)
            return BlockRead::Complete;
        position += received;
        left -= received;
    }
}

bool ParseItemReply(const std::string& reply, ItemReply& item)
{
    std::vector<std::string> fields;
    const int count = SplitFields(reply, ",", fields);
    if (count < 1 || count > 3)
        return false;
    for (int i = 0; i < count; ++i) {
        if (fields[static_cast<std::size_t>(i)].empty())
            return false;
        item.fields[i] = fields[static_cast<std::size_t>(i)];
    }
    item.count = count;
    return true;
}

int ParseNormalTextValues(const std::string& reply, int timeItem, std::vector<float>& values)
{
    std::vector<std::string> pieces;
    SplitFields(reply, ",", pieces);
    std::vector<float> fields;
    for (const std::string& piece : pieces) {
        if (piece.empty())
            continue;
        if (fields.size() == static_cast<std::size_t>(kMaxTextFields))
            break;
        fields.push_back(std::strtof(piece.c_str(), nullptr));
    }
    const int n = static_cast<int>(fields.size());
    values.clear();
    if (timeItem < 0) {
        values.assign(fields.begin(), fields.end());
        return n;
    }
    if (n < timeItem + 3) {
        values.assign(fields.begin(), fields.begin() + std::min(timeItem, n));
        return static_cast<int>(values.size());
    }
    values.assign(fields.begin(), fields.begin() + timeItem);
    const std::size_t t = static_cast<std::size_t>(timeItem);
    const long double seconds = static_cast<long double>(fields[t]) * 3600
        + static_cast<long double>(fields[t + 1]) * 60
        + static_cast<long double>(fields[t + 2]);
    values.push_back(static_cast<float>(seconds));
    values.insert(values.end(), fields.begin() + timeItem + 3, fields.end());
    return n - 2;
}

bool IsScanRead(const std::string& command)
{
    return command == ":NUM:VAL?" || command == ":MEAS:BIN?";
}

} // namespace WtProtocol
