/*
 * Classifies and reshapes the tokens of calculator statements, and gives constants their values.
 * Text may hold two-byte cp932 characters, so searching and upper-casing step by whole characters.
 * The number tests build on each other: a token is first tried as a hexadecimal constant or
 * exponent number, and only then may a letter make it a variable. ConstantValue is meant for the
 * tokens that IsVariableToken turns down.
 */
#include "calc/CalcText.h"

#include "win/text/Cp932.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace calctext {

bool IsOperatorChar(char c)
{
    // strchr also finds the terminating zero, so '\0' has to be ruled out first.
    return c != '\0' && std::strchr("=+-*/(),<>&?%!^\\~$", c) != nullptr;
}

bool IsLetterOrUnderscore(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentifierChar(char c)
{
    return IsLetterOrUnderscore(c) || (c >= '0' && c <= '9');
}

bool IsHalfWidthKatakana(unsigned char c)
{
    return c >= 0xA1 && c <= 0xDF;
}

std::string UpperCase(const std::string& text)
{
    std::string result = text;
    // A trail byte can have the same value as a lower-case letter; stepping over it keeps the
    // two-byte character intact.
    for (std::size_t i = 0; i < result.size(); i += win::CharLength(result, i)) {
        if (result[i] >= 'a' && result[i] <= 'z')
            result[i] = static_cast<char>(result[i] - 'a' + 'A');
    }
    return result;
}

std::string TrimRight(const std::string& text)
{
    // Comparing single bytes is enough here, because cp932 trail bytes start at 0x40, above all
    // four of these characters.
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return text.substr(0, end);
}

std::string Trim(const std::string& text)
{
    std::string right = TrimRight(text);
    std::size_t start = 0;
    // Only blanks and tabs go at the front; a leading line break stays.
    while (start < right.size() && (right[start] == ' ' || right[start] == '\t'))
        ++start;
    return right.substr(start);
}

std::size_t Find(const std::string& text, const std::string& what, std::size_t from)
{
    // An empty pattern would match everywhere and keep ReplaceAll inserting without end.
    if (what.empty())
        return std::string::npos;
    // The walk starts at 0 even for a later from, since character bounds are known only by
    // counting from the start.
    for (std::size_t i = 0; i < text.size(); i += win::CharLength(text, i)) {
        if (i >= from && text.compare(i, what.size(), what) == 0)
            return i;
    }
    return std::string::npos;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with)
{
    std::size_t at = Find(text, what);
    while (at != std::string::npos) {
        text.replace(at, what.size(), with);
        // Resuming behind the inserted text lets a replacement contain the pattern: A to AA ends
        // after one pass.
        at = Find(text, what, at + with.size());
    }
}

std::string TrimNumberText(std::string text, std::size_t length)
{
    if (length < text.size())
        text.resize(length);
    // Without a point the zeros are significant, so 100 stays. With a cut at 4, 100.25 becomes
    // "100." and then 100.
    if (text.find('.') == std::string::npos)
        return text;
    while (!text.empty() && text.back() == '0')
        text.pop_back();
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

bool IsHexConstant(const std::string& token)
{
    // The leading digit tells 0FFH, a constant, from FFH, a name. The casts are needed because
    // isdigit is undefined for negative char values.
    if (token.size() < 2 || !std::isdigit(static_cast<unsigned char>(token[0])) || token.back() != 'H')
        return false;
    for (std::size_t i = 0; i + 1 < token.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(token[i])))
            return false;
    }
    return true;
}

bool IsOverRangeWord(const std::string& text)
{
    return text == "OVER_VALUE" || text == "OVER_VALU";
}

bool IsExponentNumber(const std::string& token)
{
    std::size_t i = 0;
    while (i < token.size() && (std::isdigit(static_cast<unsigned char>(token[i])) || token[i] == '.'))
        ++i;
    if (i == 0 || i >= token.size() || token[i] != 'E')
        return false;
    if (++i < token.size() && (token[i] == '+' || token[i] == '-'))
        ++i;
    const std::size_t digits = i;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i])))
        ++i;
    // Refuses 1E, which has no exponent digits, and 1E5X, which has text left over.
    return i > digits && i == token.size();
}

// A hexadecimal constant (0FFH), or a number in exponent form too long for
// the compiler to write out, keeps its value though its second character is
// a letter.
bool IsVariableToken(const std::string& token)
{
    if (token.empty() || IsHexConstant(token) || IsExponentNumber(token))
        return false;
    // A letter from the third place on does not count: 12X is no variable, and ConstantValue reads
    // it as 12.
    return IsLetterOrUnderscore(token[0]) || (token.size() > 1 && IsLetterOrUnderscore(token[1]));
}

double ConstantValue(const std::string& token)
{
    // strtoull stops at the H, so 0FFH gives 255. Only the low 32 bits are kept: 100000001H gives
    // 1.
    if (IsHexConstant(token))
        return static_cast<double>(static_cast<unsigned int>(std::strtoull(token.c_str(), nullptr, 16)));
    // Only a digit or a point may start the number: strtod would also read words such as INF.
    const std::size_t first = !token.empty() && (token[0] == '-' || token[0] == '+') ? 1 : 0;
    // A sign alone has nothing after it and gives 0.
    if (first >= token.size() || !(std::isdigit(static_cast<unsigned char>(token[first])) || token[first] == '.'))
        return 0;
    return std::strtod(token.c_str(), nullptr);
}

} // namespace calctext
