#include "win/text/Cp932.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace win {

bool IsLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t CharLength(std::string_view text, std::size_t pos)
{
    if (pos + 1 < text.size() && IsLeadByte(static_cast<unsigned char>(text[pos])))
        return 2;
    return 1;
}

namespace {

unsigned CharCode(std::string_view text, std::size_t pos, std::size_t length)
{
    unsigned code = static_cast<unsigned char>(text[pos]);
    if (length == 2)
        code = code * 256 + static_cast<unsigned char>(text[pos + 1]);
    return code;
}

// Full-width capitals 0x8260..0x8279 pair with small letters 0x8281..0x829A.
unsigned FoldCase(unsigned code)
{
    if (code >= 'A' && code <= 'Z')
        return code + ('a' - 'A');
    if (code >= 0x8260 && code <= 0x8279)
        return code + (0x8281 - 0x8260);
    return code;
}

template <typename Fold> int CompareWith(std::string_view a, std::string_view b, Fold fold)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::size_t la = CharLength(a, i);
        const std::size_t lb = CharLength(b, j);
        const unsigned ca = fold(CharCode(a, i, la));
        const unsigned cb = fold(CharCode(b, j, lb));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += la;
        j += lb;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

std::string Convert(const char* to, const char* from, std::string_view input)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(input);
    std::string out;
    out.reserve(input.size() * 3 / 2 + 4);
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, outPtr);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // An unconvertible or cut sequence: mark it and go on with the next byte.
            out.push_back('?');
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

// Both encodings are ASCII below 0x80 (CP932 keeps 0x5C and 0x7E as backslash and tilde): a text of those bytes
// alone reads the same in either, and the conversion, which opens a converter each time, is left out.
bool IsPlainAsciiText(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// Equal bytes are equal characters, so only the first differing byte needs the
// character rules: it is a trail byte when an odd run of lead-range bytes stands
// before it (a byte outside that range always ends a character), and there the
// lead is shared; otherwise the characters starting there are compared.
int CompareMultibyte(std::string_view a, std::string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    const auto [itA, itB] = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin());
    const std::size_t i = static_cast<std::size_t>(itA - a.begin());
    if (i == common)
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    std::size_t leadRun = 0;
    while (leadRun < i && IsLeadByte(static_cast<unsigned char>(a[i - leadRun - 1])))
        ++leadRun;
    unsigned ca = static_cast<unsigned char>(a[i]);
    unsigned cb = static_cast<unsigned char>(b[i]);
    if (leadRun % 2 == 0) {
        ca = CharCode(a, i, CharLength(a, i));
        cb = CharCode(b, i, CharLength(b, i));
    }
    return ca < cb ? -1 : 1;
}

int CompareMultibyteNoCase(std::string_view a, std::string_view b)
{
    return CompareWith(a, b, FoldCase);
}

// The widths grow with the prefix, so the widest that fits is found among the character ends by halving.
std::string CutAtCharacter(std::string_view text, std::size_t maxBytes, int maxWidth, const TextWidthMeasure& widthOf)
{
    std::vector<std::size_t> ends;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = CharLength(text, pos);
        if (pos + length > maxBytes)
            break;
        pos += length;
        ends.push_back(pos);
    }
    if (!widthOf)
        return std::string(text.substr(0, ends.empty() ? 0 : ends.back()));
    std::size_t fitting = 0;
    std::size_t low = 0;
    std::size_t high = ends.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (widthOf(text.substr(0, ends[middle])) <= maxWidth) {
            fitting = ends[middle];
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return std::string(text.substr(0, fitting));
}

std::string TruncateBytes(std::string_view text, std::size_t maxBytes)
{
    return CutAtCharacter(text, maxBytes);
}

std::string CutToWidth(std::string_view text, int maxWidth, const TextWidthMeasure& widthOf)
{
    return CutAtCharacter(text, text.size(), maxWidth, widthOf);
}

std::string ToSlashes(std::string_view text)
{
    std::string out(text);
    for (std::size_t pos = 0; pos < out.size(); pos += CharLength(out, pos)) {
        if (out[pos] == '\\')
            out[pos] = '/';
    }
    return out;
}

std::string Cp932ToUtf8(std::string_view cp932)
{
    if (IsPlainAsciiText(cp932))
        return std::string(cp932);
    return Convert("UTF-8", "CP932", cp932);
}

std::string Utf8ToCp932(std::string_view utf8)
{
    if (IsPlainAsciiText(utf8))
        return std::string(utf8);
    return Convert("CP932", "UTF-8", utf8);
}

} // namespace win
