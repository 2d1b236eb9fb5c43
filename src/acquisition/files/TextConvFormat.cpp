#include "acquisition/files/TextConvFormat.h"

#include "core/TextUtility.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

void AppendNumber(std::string& out, INT64 value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    out.append(digits, result.ptr);
}

// A damaged record may carry any 16-bit value here; a time cell keeps its
// three digits all the same.
void AppendMilliseconds(std::string& out, int milliseconds)
{
    char digits[16];
    const int length = std::snprintf(digits, sizeof(digits), ".%03d", std::clamp(milliseconds, 0, 999));
    out.append(digits, static_cast<std::size_t>(length));
}

void AppendElapsed(std::string& out, INT64 difference)
{
    AppendNumber(out, difference / 3600);
    out += ':';
    AppendNumber(out, (difference / 60) % 60);
    out += ':';
    AppendNumber(out, difference % 60);
}

// A row per second reads the same local time again and again.
const std::tm& CachedLocalTime(INT64 seconds)
{
    thread_local INT64 cachedSeconds = 0;
    thread_local bool cached = false;
    thread_local std::tm cachedTime {};
    if (!cached || cachedSeconds != seconds) {
        cachedTime = LocalTimeOf(seconds);
        cachedSeconds = seconds;
        cached = true;
    }
    return cachedTime;
}

void AppendDate(std::string& out, INT64 seconds, char separator)
{
    const std::tm& local = CachedLocalTime(seconds);
    AppendNumber(out, local.tm_year + 1900);
    out += '/';
    AppendNumber(out, local.tm_mon + 1);
    out += '/';
    AppendNumber(out, local.tm_mday);
    out += separator;
    AppendNumber(out, local.tm_hour);
    out += ':';
    AppendNumber(out, local.tm_min);
    out += ':';
    AppendNumber(out, local.tm_sec);
}

bool NeedsQuotes(const std::string& text)
{
    return text.find_first_of(",\"") != std::string::npos;
}

void AppendDoubledQuotes(std::string& out, const std::string& text)
{
    for (char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
}

} // namespace

void AppendRowTime(std::string& out, const TextConvTimeStyle& style, INT64 seconds, int milliseconds)
{
    if (style.Elapsed)
        AppendElapsed(out, seconds - style.Origin);
    else
        AppendDate(out, seconds, ',');
    if (style.Milliseconds)
        AppendMilliseconds(out, milliseconds);
}

void AppendMessageLine(
    std::string& out, const TextConvTimeStyle& style, INT64 seconds, int milliseconds, const std::string& text)
{
    out += ',';
    AppendRowTime(out, style, seconds, milliseconds);
    out += ',';
    out += MessageCellText(text);
    out += '\n';
}

// to_chars gives the correctly rounded digits that "%.*f" gives.
void AppendValueCell(std::string& out, int status, double value, int decimals)
{
    switch (status) {
    case 0:
        break;
    case 1:
    case 2:
    case 4:
        out += ",*****";
        return;
    case 3:
        out += ",  ";
        return;
    default:
        out += ", --";
        return;
    }
    if (!std::isfinite(value)) {
        out += ", --";
        return;
    }
    char digits[400];
    out += ',';
    const auto result
        = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (result.ec == std::errc())
        out.append(digits, result.ptr);
    else
        out += FormatText("%.*f", decimals, value);
}

void AppendQuotedCell(std::string& out, const std::string& text)
{
    out += ",\"";
    AppendDoubledQuotes(out, text);
    out += '"';
}

std::string MessageCellText(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            plain += ' ';
            ++i;
        } else {
            plain += text[i];
        }
    }
    return CsvFreeText(plain);
}

std::string CsvFreeText(const std::string& text)
{
    if (!NeedsQuotes(text))
        return text;
    std::string quoted = "\"";
    AppendDoubledQuotes(quoted, text);
    quoted += '"';
    return quoted;
}

// Split at every line feed: a quote in one line must not join it to the next.
std::vector<std::string> CommentLines(const std::string& comment)
{
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < comment.size(); ++i) {
        const char c = comment[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < comment.size() && comment[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}
