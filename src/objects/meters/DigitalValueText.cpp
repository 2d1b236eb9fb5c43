#include "objects/meters/DigitalValueText.h"

#include "acquisition/record/ScanValues.h"
#include "core/TextUtility.h"
#include "model/CDispChannelInfo.h"

#include <algorithm>

namespace {

struct ValueStyle {
    const char* skipped;
    const char* error;
    const char* noData;
    const char* over;
    // Before a number.
    const char* lead;
};

constexpr ValueStyle kSingleStyle { " SKIP ", " XXXXXX ", "   --   ", " ******", " " };
constexpr ValueStyle kListStyle { "  SKIP  ", " XXXXXX ", "   --   ", " ****** ", "" };
constexpr ValueStyle kBarStyle { "SKIP", "XXXX", " -- ", "*****", "" };

const char* StatusText(int status, const ValueStyle& style)
{
    switch (status) {
    case kStatusSkipped:
        return style.skipped;
    case kStatusError:
        return style.error;
    case kStatusNoData:
        return style.noData;
    default:
        return style.over;
    }
}

// The C library's own exponent ("e-5", "e+123") rewritten as "E-05", "E+123".
std::string ExponentText(double value, int digits)
{
    const std::string text = FormatText("%.*e", digits, value);
    const std::size_t mark = text.find_first_of("eE");
    if (mark == std::string::npos)
        return text;
    std::size_t first = mark + 1;
    char sign = '+';
    if (first < text.size() && (text[first] == '+' || text[first] == '-'))
        sign = text[first++];
    std::string exponent = text.substr(first);
    if (exponent.size() < 2)
        exponent.insert(0, 2 - exponent.size(), '0');
    return text.substr(0, mark) + 'E' + sign + exponent;
}

std::string ValueText(
    const ValueStyle& style, int status, double value, int decimals, bool exponent, int mantissaDigits)
{
    if (status != kStatusOrdinary)
        return StatusText(status, style);
    // A stored digit count of any size would format a text of that size.
    if (exponent)
        return style.lead + ExponentText(value, std::min(mantissaDigits, CDispChannelInfo::kMaxDecimals));
    return style.lead + FormatText("%.*f", decimals, value);
}

} // namespace

std::string DigitalValueText(int status, double value, int decimals, bool exponent, int mantissaDigits)
{
    return ValueText(kSingleStyle, status, value, decimals, exponent, mantissaDigits);
}

std::string DigitalListValueText(int status, double value, int decimals, bool exponent, int mantissaDigits)
{
    return ValueText(kListStyle, status, value, decimals, exponent, mantissaDigits);
}

std::string BarGraphValueText(int status, double value, int decimals)
{
    return ValueText(kBarStyle, status, value, decimals, false, 0);
}
