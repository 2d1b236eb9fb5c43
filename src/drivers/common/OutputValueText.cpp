#include "drivers/common/OutputValueText.h"

#include "core/TextUtility.h"

#include <cctype>
#include <climits>
#include <cstddef>

namespace {

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Leading blanks and a sign, as the C library's readers take them.
std::size_t SkipBlanksAndSign(const std::string& text, bool& negative)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    return at;
}

int WithinInt(long long magnitude, bool negative)
{
    const long long value = negative ? -magnitude : magnitude;
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

constexpr long long kCeiling = 1LL << 40;

} // namespace

int LeadingThousandths(const std::string& text)
{
    bool negative = false;
    std::size_t at = SkipBlanksAndSign(text, negative);
    long long whole = 0;
    bool digits = false;
    for (; at < text.size() && IsDigit(text[at]); ++at, digits = true)
        whole = whole < kCeiling ? whole * 10 + (text[at] - '0') : whole;
    long long fraction = 0;
    int places = 0;
    if (at < text.size() && text[at] == '.') {
        for (++at; at < text.size() && IsDigit(text[at]); ++at, digits = true) {
            if (places < 3) {
                fraction = fraction * 10 + (text[at] - '0');
                ++places;
            }
        }
    }
    if (!digits)
        return 0;
    for (; places < 3; ++places)
        fraction *= 10;
    return WithinInt(whole * 1000 + fraction, negative);
}

int LeadingInteger(const std::string& text)
{
    bool negative = false;
    std::size_t at = SkipBlanksAndSign(text, negative);
    long long value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = value < kCeiling ? value * 10 + (text[at] - '0') : value;
    return WithinInt(value, negative);
}

std::string ThousandthsText(int value)
{
    return FormatText("%.3f", value / 1000.0);
}

const char* OutputModeText(int mode)
{
    return mode != 0 ? "ﾌﾟﾘｾｯﾄ値" : "前回値保持";
}
