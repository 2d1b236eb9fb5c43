#include "core/TextUtility.h"

#include "win/io/FileSystem.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

bool IsWordChar(unsigned char c)
{
    return std::isalnum(c) || c == '_';
}

void TrimTrailingWhiteSpace(std::string& text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
}

// Full-width forms and their single-byte replacements, as cp932 texts.
struct HalfWidthPair {
    const char* full;
    const char* half;
};

const HalfWidthPair kKana[] = {
    { "ァ", "ｧ" },
    { "ア", "ｱ" },
    { "ィ", "ｨ" },
    { "イ", "ｲ" },
    { "ゥ", "ｩ" },
    { "ウ", "ｳ" },
    { "ェ", "ｪ" },
    { "エ", "ｴ" },
    { "ォ", "ｫ" },
    { "オ", "ｵ" },
    { "カ", "ｶ" },
    { "ガ", "ｶﾞ" },
    { "キ", "ｷ" },
    { "ギ", "ｷﾞ" },
    { "ク", "ｸ" },
    { "グ", "ｸﾞ" },
    { "ケ", "ｹ" },
    { "ゲ", "ｹﾞ" },
    { "コ", "ｺ" },
    { "ゴ", "ｺﾞ" },
    { "サ", "ｻ" },
    { "ザ", "ｻﾞ" },
    { "シ", "ｼ" },
    { "ジ", "ｼﾞ" },
    { "ス", "ｽ" },
    { "ズ", "ｽﾞ" },
    { "セ", "ｾ" },
    { "ゼ", "ｾﾞ" },
    { "ソ", "ｿ" },
    { "ゾ", "ｿﾞ" },
    { "タ", "ﾀ" },
    { "ダ", "ﾀﾞ" },
    { "チ", "ﾁ" },
    { "ヂ", "ﾁﾞ" },
    { "ッ", "ｯ" },
    { "ツ", "ﾂ" },
    { "ヅ", "ﾂﾞ" },
    { "テ", "ﾃ" },
    { "デ", "ﾃﾞ" },
    { "ト", "ﾄ" },
    { "ド", "ﾄﾞ" },
    { "ナ", "ﾅ" },
    { "ニ", "ﾆ" },
    { "ヌ", "ﾇ" },
    { "ネ", "ﾈ" },
    { "ノ", "ﾉ" },
    { "ハ", "ﾊ" },
    { "バ", "ﾊﾞ" },
    { "パ", "ﾊﾟ" },
    { "ヒ", "ﾋ" },
    { "ビ", "ﾋﾞ" },
    { "ピ", "ﾋﾟ" },
    { "フ", "ﾌ" },
    { "ブ", "ﾌﾞ" },
    { "プ", "ﾌﾟ" },
    { "ヘ", "ﾍ" },
    { "ベ", "ﾍﾞ" },
    { "ペ", "ﾍﾟ" },
    { "ホ", "ﾎ" },
    { "ボ", "ﾎﾞ" },
    { "ポ", "ﾎﾟ" },
    { "マ", "ﾏ" },
    { "ミ", "ﾐ" },
    { "ム", "ﾑ" },
    { "メ", "ﾒ" },
    { "モ", "ﾓ" },
    { "ャ", "ｬ" },
    { "ヤ", "ﾔ" },
    { "ュ", "ｭ" },
    { "ユ", "ﾕ" },
    { "ョ", "ｮ" },
    { "ヨ", "ﾖ" },
    { "ラ", "ﾗ" },
    { "リ", "ﾘ" },
    { "ル", "ﾙ" },
    { "レ", "ﾚ" },
    { "ロ", "ﾛ" },
    { "ヮ", "ﾜ" },
    { "ワ", "ﾜ" },
    { "ヲ", "ｦ" },
    { "ン", "ﾝ" },
    { "ヴ", "ｳﾞ" },
    { "ヵ", "ｶ" },
    { "ヶ", "ｹ" },
    { "ぁ", "ｧ" },
    { "あ", "ｱ" },
    { "ぃ", "ｨ" },
    { "い", "ｲ" },
    { "ぅ", "ｩ" },
    { "う", "ｳ" },
    { "ぇ", "ｪ" },
    { "え", "ｴ" },
    { "ぉ", "ｫ" },
    { "お", "ｵ" },
    { "か", "ｶ" },
    { "が", "ｶﾞ" },
    { "き", "ｷ" },
    { "ぎ", "ｷﾞ" },
    { "く", "ｸ" },
    { "ぐ", "ｸﾞ" },
    { "け", "ｹ" },
    { "げ", "ｹﾞ" },
    { "こ", "ｺ" },
    { "ご", "ｺﾞ" },
    { "さ", "ｻ" },
    { "ざ", "ｻﾞ" },
    { "し", "ｼ" },
    { "じ", "ｼﾞ" },
    { "す", "ｽ" },
    { "ず", "ｽﾞ" },
    { "せ", "ｾ" },
    { "ぜ", "ｾﾞ" },
    { "そ", "ｿ" },
    { "ぞ", "ｿﾞ" },
    { "た", "ﾀ" },
    { "だ", "ﾀﾞ" },
    { "ち", "ﾁ" },
    { "ぢ", "ﾁﾞ" },
    { "っ", "ｯ" },
    { "つ", "ﾂ" },
    { "づ", "ﾂﾞ" },
    { "て", "ﾃ" },
    { "で", "ﾃﾞ" },
    { "と", "ﾄ" },
    { "ど", "ﾄﾞ" },
    { "な", "ﾅ" },
    { "に", "ﾆ" },
    { "ぬ", "ﾇ" },
    { "ね", "ﾈ" },
    { "の", "ﾉ" },
    { "は", "ﾊ" },
    { "ば", "ﾊﾞ" },
    { "ぱ", "ﾊﾟ" },
    { "ひ", "ﾋ" },
    { "び", "ﾋﾞ" },
    { "ぴ", "ﾋﾟ" },
    { "ふ", "ﾌ" },
    { "ぶ", "ﾌﾞ" },
    { "ぷ", "ﾌﾟ" },
    { "へ", "ﾍ" },
    { "べ", "ﾍﾞ" },
    { "ぺ", "ﾍﾟ" },
    { "ほ", "ﾎ" },
    { "ぼ", "ﾎﾞ" },
    { "ぽ", "ﾎﾟ" },
    { "ま", "ﾏ" },
    { "み", "ﾐ" },
    { "む", "ﾑ" },
    { "め", "ﾒ" },
    { "も", "ﾓ" },
    { "ゃ", "ｬ" },
    { "や", "ﾔ" },
    { "ゅ", "ｭ" },
    { "ゆ", "ﾕ" },
    { "ょ", "ｮ" },
    { "よ", "ﾖ" },
    { "ら", "ﾗ" },
    { "り", "ﾘ" },
    { "る", "ﾙ" },
    { "れ", "ﾚ" },
    { "ろ", "ﾛ" },
    { "ゎ", "ﾜ" },
    { "わ", "ﾜ" },
    { "ゐ", "ヰ" },
    { "ゑ", "ヱ" },
    { "を", "ｦ" },
    { "ん", "ﾝ" },
};

const HalfWidthPair kSymbols[] = {
    { "　", " " },
    { "、", "､" },
    { "。", "｡" },
    { "，", "," },
    { "．", "." },
    { "・", "･" },
    { "：", ":" },
    { "；", ";" },
    { "？", "?" },
    { "！", "!" },
    { "゛", "ﾞ" },
    { "゜", "ﾟ" },
    { "´", "'" },
    { "｀", "`" },
    { "＾", "^" },
    { "＿", "_" },
    { "〇", "o" },
    { "ー", "-" },
    { "―", "-" },
    { "‐", "-" },
    { "／", "/" },
    { "｜", "|" },
    { "‘", "'" },
    { "’", "'" },
    { "“", "\"" },
    { "”", "\"" },
    { "（", "(" },
    { "）", ")" },
    { "〔", "[" },
    { "〕", "]" },
    { "［", "[" },
    { "］", "]" },
    { "｛", "{" },
    { "｝", "}" },
    { "〈", "<" },
    { "〉", ">" },
    { "「", "｢" },
    { "」", "｣" },
    { "＋", "+" },
    { "－", "-" },
    { "×", "x" },
    { "＝", "=" },
    { "＜", "<" },
    { "＞", ">" },
    { "°", "ﾟ" },
    { "′", "'" },
    { "″", "\"" },
    { "￥", "\\" },
    { "＄", "$" },
    { "％", "%" },
    { "＃", "#" },
    { "＆", "&" },
    { "＊", "*" },
    { "＠", "@" },
};

unsigned CodeOf(const char* character)
{
    return static_cast<unsigned char>(character[0]) * 256u + static_cast<unsigned char>(character[1]);
}

const std::unordered_map<unsigned, std::string>& HalfWidthTable()
{
    static const std::unordered_map<unsigned, std::string> table = [] {
        std::unordered_map<unsigned, std::string> map;
        for (const HalfWidthPair& pair : kKana)
            map.emplace(CodeOf(pair.full), pair.half);
        for (const HalfWidthPair& pair : kSymbols)
            map.emplace(CodeOf(pair.full), pair.half);
        // Full-width digits, capitals and small letters.
        for (unsigned i = 0; i < 10; ++i)
            map.emplace(0x824Fu + i, std::string(1, static_cast<char>('0' + i)));
        for (unsigned i = 0; i < 26; ++i) {
            map.emplace(0x8260u + i, std::string(1, static_cast<char>('A' + i)));
            map.emplace(0x8281u + i, std::string(1, static_cast<char>('a' + i)));
        }
        return map;
    }();
    return table;
}

double PowerOfTen(int exponent)
{
    double result = 1.0;
    double base = 10.0;
    for (unsigned e = static_cast<unsigned>(exponent < 0 ? -exponent : exponent); e != 0; e >>= 1) {
        if (e & 1u)
            result *= base;
        base *= base;
    }
    return exponent < 0 ? 1.0 / result : result;
}

// The closing quote of a field that starts with one at pos, else npos; a
// single-quoted field ends within its line.
std::size_t ClosingQuote(const std::string& text, std::size_t pos)
{
    if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\''))
        return std::string::npos;
    const char quote = text[pos];
    const std::size_t closing = text.find(quote, pos + 1);
    if (closing == std::string::npos || (quote == '\'' && text.find('\n', pos + 1) < closing))
        return std::string::npos;
    return closing;
}

} // namespace

std::string FormatTextV(const char* format, va_list args)
{
    char small[512];
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0)
        return std::string();
    if (static_cast<std::size_t>(length) < sizeof small)
        return std::string(small, static_cast<std::size_t>(length));
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = FormatTextV(format, args);
    va_end(args);
    return text;
}

int SplitFields(const std::string& text, const std::string& separator, std::vector<std::string>& fields, BOOL clear)
{
    if (clear)
        fields.clear();
    std::size_t pos = 0;
    for (;;) {
        const std::size_t found = separator.empty() ? std::string::npos : text.find(separator, pos);
        if (found == std::string::npos) {
            fields.push_back(text.substr(pos));
            break;
        }
        const std::size_t closing = text[pos] == '"' ? text.find('"', pos + 1) : std::string::npos;
        if (text[pos] == '"' && closing == std::string::npos) {
            fields.push_back(text.substr(pos));
            break;
        }
        if (closing != std::string::npos) {
            // The separator is expected right after the closing quote.
            fields.push_back(text.substr(pos, closing - pos + 1));
            pos = std::min(closing + 1 + separator.size(), text.size());
        } else {
            fields.push_back(text.substr(pos, found - pos));
            pos = found + separator.size();
        }
    }
    return static_cast<int>(fields.size());
}

int SplitQuotedFields(
    const std::string& text, const std::string& separator, std::vector<std::string>& fields, BOOL clear)
{
    if (clear)
        fields.clear();
    if (text.empty())
        return static_cast<int>(fields.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t closing = ClosingQuote(text, pos);
        if (closing != std::string::npos) {
            fields.push_back(text.substr(pos, closing - pos + 1));
            if (closing + 1 == text.size())
                break;
            // The separator is expected right after the closing quote.
            pos = std::min(closing + 1 + separator.size(), text.size());
            continue;
        }
        const std::size_t found = separator.empty() ? std::string::npos : text.find(separator, pos);
        if (found == std::string::npos) {
            fields.push_back(text.substr(pos));
            break;
        }
        fields.push_back(text.substr(pos, found - pos));
        pos = found + separator.size();
    }
    return static_cast<int>(fields.size());
}

void ReplaceIdentifier(std::string& text, const std::string& name, const std::string& replacement)
{
    if (text.empty() || name.empty() || replacement.empty())
        return;
    std::size_t pos = text.find(name);
    while (pos != std::string::npos) {
        const std::size_t after = pos + name.size();
        const bool hasNext = after < text.size();
        const unsigned char next = hasNext ? static_cast<unsigned char>(text[after]) : 0;
        bool whole;
        if (pos == 0) {
            whole = !hasNext || !IsWordChar(next);
        } else {
            whole = !IsWordChar(static_cast<unsigned char>(text[pos - 1]))
                && (!hasNext || !(IsWordChar(next) || next == '(' || win::IsLeadByte(next)));
        }
        if (whole) {
            text.replace(pos, name.size(), replacement);
            pos = text.find(name, pos + replacement.size());
        } else {
            pos = text.find(name, pos + 1);
        }
    }
}

BOOL IsNumericText(const std::string& text)
{
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '+' && c != '-')
            return FALSE;
    }
    return TRUE;
}

// Into a new text: a replacement need not be shorter than what it replaces.
void ConvertToHalfWidth(std::string& text)
{
    const auto& table = HalfWidthTable();
    std::string half;
    half.reserve(text.size());
    std::size_t in = 0;
    while (in < text.size()) {
        const std::size_t length = win::CharLength(text, in);
        const auto it = length == 2 ? table.find(CodeOf(text.data() + in)) : table.end();
        if (it != table.end())
            half += it->second;
        else
            half.append(text, in, length);
        in += length;
    }
    text = std::move(half);
}

std::string TrimChars(const std::string& text, const std::string& set)
{
    if (set.empty())
        return text;
    const std::size_t first = text.find_first_not_of(set);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(set);
    return text.substr(first, last - first + 1);
}

double ScaleByteSize(UINT64 bytes, std::string* unit)
{
    static const char* const kUnits[] = { "Byte", "KB", "MB", "GB", "TB", "PB" };
    double value = static_cast<double>(bytes);
    std::size_t divisions = 0;
    while (value >= 1000.0) {
        value /= 1024.0;
        ++divisions;
    }
    if (unit != nullptr)
        *unit = divisions < std::size(kUnits) ? kUnits[divisions] : "?B";
    return value;
}

// Values beyond the 64-bit range give its nearest end.
INT64 RoundToDigits(double value, int digits)
{
    const double scaled = value * PowerOfTen(digits);
    double rounded = 0.0;
    if (scaled > 0)
        rounded = std::floor(scaled + 0.5);
    else if (scaled < 0)
        rounded = std::ceil(scaled - 0.5);
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (rounded >= kLimit)
        return std::numeric_limits<INT64>::max();
    if (rounded < -kLimit)
        return std::numeric_limits<INT64>::min();
    return static_cast<INT64>(rounded);
}

std::tm LocalTimeOf(INT64 time)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local {};
    localtime_r(&seconds, &local);
    return local;
}

SYSTEMTIME LocalSystemTimeOf(INT64 time)
{
    const std::tm local = LocalTimeOf(time);
    SYSTEMTIME result;
    result.wYear = static_cast<WORD>(local.tm_year + 1900);
    result.wMonth = static_cast<WORD>(local.tm_mon + 1);
    result.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    result.wDay = static_cast<WORD>(local.tm_mday);
    result.wHour = static_cast<WORD>(local.tm_hour);
    result.wMinute = static_cast<WORD>(local.tm_min);
    result.wSecond = static_cast<WORD>(local.tm_sec);
    return result;
}

INT64 MakeTime64(int year, int month, int day, int hour, int minute, int second, int daylightSaving)
{
    std::tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = daylightSaving;
    return static_cast<INT64>(std::mktime(&parts));
}

std::string GetSystemErrorText(DWORD code)
{
    const int error = static_cast<int>(code);
    if (!win::HasErrorText(error))
        return std::string();
    std::string text = win::ErrorText(error);
    TrimTrailingWhiteSpace(text);
    return text;
}

std::string GetErrnoText(int error)
{
    std::string text = win::ErrorText(error);
    TrimTrailingWhiteSpace(text);
    return text;
}
