#include "drivers/mx100/standin/MxWire.h"

#include <cerrno>
#include <cstdlib>

namespace mxstandin {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

} // namespace

std::string IntToken(long long value)
{
    return std::to_string(value);
}

std::string RecordToken(const void* record, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(record);
    std::string token(1 + 2 * size, 'x');
    for (std::size_t i = 0; i < size; ++i) {
        token[1 + 2 * i] = kHexDigits[bytes[i] >> 4];
        token[2 + 2 * i] = kHexDigits[bytes[i] & 0xF];
    }
    return token;
}

bool ReadRecordToken(const std::string& token, void* record, std::size_t size)
{
    if (token.size() != 1 + 2 * size || token[0] != 'x')
        return false;
    auto* bytes = static_cast<unsigned char*>(record);
    for (std::size_t i = 0; i < size; ++i) {
        const int high = HexValue(token[1 + 2 * i]);
        const int low = HexValue(token[2 + 2 * i]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<unsigned char>(high << 4 | low);
    }
    return true;
}

bool ReadIntToken(const std::string& token, long long& value)
{
    if (token.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtoll(token.c_str(), &end, 10);
    return errno == 0 && end == token.c_str() + token.size();
}

std::string RequestLine(const std::string& name, const std::vector<std::string>& tokens)
{
    std::string line = name;
    for (const std::string& token : tokens)
        line += " " + token;
    return line;
}

std::string ReplyLine(const MxReply& reply)
{
    return RequestLine(IntToken(reply.Result) + " " + IntToken(reply.Detail) + " " + IntToken(reply.Item),
        reply.Tokens);
}

std::vector<std::string> SplitLine(const std::string& line)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = line.find(' ', start);
        const std::size_t stop = end == std::string::npos ? line.size() : end;
        if (stop > start)
            tokens.push_back(line.substr(start, stop - start));
        start = stop + 1;
    }
    return tokens;
}

bool ParseReply(const std::string& line, MxReply& reply)
{
    std::vector<std::string> tokens = SplitLine(line);
    long long values[3] = {};
    if (tokens.size() < 3)
        return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (!ReadIntToken(tokens[i], values[i]))
            return false;
    reply.Result = static_cast<int>(values[0]);
    reply.Detail = static_cast<int>(values[1]);
    reply.Item = static_cast<int>(values[2]);
    reply.Tokens.assign(tokens.begin() + 3, tokens.end());
    return true;
}

} // namespace mxstandin
