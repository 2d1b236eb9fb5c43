/*
 * Converts between bytes and Base64 text in groups of three bytes and four characters. The raw
 * functions write into a caller's buffer, which the two length functions size; the text functions
 * do that sizing themselves and return strings.
 */
#include "core/Base64.h"

#include <cstring>
#include <vector>

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

} // namespace

// Rounds up to whole groups: 1 to 3 bytes need 4 characters, 4 bytes need 8. No terminator is
// counted.
std::size_t Base64EncodedLength(std::size_t byteCount)
{
    return (byteCount + 2) / 3 * 4;
}

// An upper bound, since padding is not looked at: "TQ==" gives 3 although it holds one byte.
std::size_t Base64DecodedLength(std::size_t charCount)
{
    return charCount / 4 * 3;
}

int Base64CharValue(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    // Padding counts as zero bits, so the decoder can shift it in like any other character.
    if (c == '=')
        return 0;
    return -1;
}

int Base64Encode(const void* bytes, std::size_t count, char* output)
{
    const unsigned char* in = static_cast<const unsigned char*>(bytes);
    char* out = output;
    for (std::size_t i = 0; i < count; i += 3) {
        const std::size_t left = count - i;
        // Missing bytes enter as zero: the single byte 0x4D gives 0x4D0000, whose sextets 19 and
        // 16 become "TQ", followed by "==".
        const unsigned group = (in[i] << 16) | (left > 1 ? in[i + 1] << 8 : 0) | (left > 2 ? in[i + 2] : 0);
        *out++ = kAlphabet[(group >> 18) & 0x3F];
        *out++ = kAlphabet[(group >> 12) & 0x3F];
        *out++ = left > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
        *out++ = left > 2 ? kAlphabet[group & 0x3F] : '=';
    }
    return static_cast<int>(out - output);
}

// Returns the number of real bytes, or -1 for a length that is not a multiple of 4 or a foreign
// character. Each group writes three bytes even when padded, so output needs the full
// Base64DecodedLength. Groups before a bad character have already been written when -1 is
// returned.
int Base64Decode(const char* text, std::size_t count, void* output)
{
    if (count % 4 != 0)
        return -1;
    unsigned char* out = static_cast<unsigned char*>(output);
    int decoded = 0;
    for (std::size_t i = 0; i < count; i += 4) {
        unsigned group = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const int value = Base64CharValue(text[i + k]);
            if (value < 0)
                return -1;
            group = (group << 6) | static_cast<unsigned>(value);
        }
        *out++ = static_cast<unsigned char>(group >> 16);
        *out++ = static_cast<unsigned char>(group >> 8);
        *out++ = static_cast<unsigned char>(group);
        if (text[i + 2] == '=')
            decoded += 1;
        else if (text[i + 3] == '=')
            decoded += 2;
        else
            decoded += 3;
    }
    return decoded;
}

std::string Base64EncodeText(const void* bytes, std::size_t count)
{
    // A count of 0 means a terminated string whose length is measured here, so bytes must then
    // point to one.
    if (count == 0)
        count = std::strlen(static_cast<const char*>(bytes));
    std::string text(Base64EncodedLength(count), '\0');
    text.resize(static_cast<std::size_t>(Base64Encode(bytes, count, text.data())));
    return text;
}

std::string Base64DecodeText(const std::string& text)
{
    // The extra zero byte guarantees a terminator for the conversion below, which stops at the
    // first zero byte; this suits text, not binary data. A failed decode gives the same empty
    // string as empty input.
    std::vector<char> buffer(Base64DecodedLength(text.size()) + 1, '\0');
    if (Base64Decode(text.data(), text.size(), buffer.data()) < 0)
        return std::string();
    return std::string(buffer.data());
}
