/*
 * Counts decimals and shortens exponents for number texts by working on the printed characters.
 */
#include "ui/frame/GraphTexts.h"

#include "core/TextUtility.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int DecimalsOfShortest(double value)
{
    char text[64] = {};
    // "%g" drops trailing zeros, so 1.50 counts 1 and 0.25 counts 2. For 1.5e-07 the count stops
    // at the "e" and gives 1.
    std::snprintf(text, sizeof text, "%g", value);
    const char* point = std::strchr(text, '.');
    if (point == nullptr)
        return 0;
    int digits = 0;
    for (const char* p = point + 1; *p >= '0' && *p <= '9'; ++p)
        ++digits;
    return digits;
}

std::string TwoDigitExponent(const std::string& text)
{
    const std::size_t e = text.find('E');
    // A text without "E", or with nothing after it, comes back unchanged.
    if (e == std::string::npos || e + 2 > text.size())
        return text;
    // The number is read after the sign, which stays in the part copied: "005" becomes "05", while
    // "100" keeps its three digits.
    const int exponent = std::atoi(text.c_str() + e + 2);
    return text.substr(0, e + 2) + FormatText("%02d", exponent);
}
