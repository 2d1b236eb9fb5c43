#include "drivers/common/RowCheckRules.h"

#include "core/TextUtility.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace RowCheckRules {

bool SameText(const std::string& a, const std::string& b)
{
    return win::CompareMultibyteNoCase(a, b) == 0;
}

double CellNumber(const std::string& text)
{
    return std::atof(text.c_str());
}

bool FitsAtDecimals(double value, int decimals)
{
    const INT64 scaled = RoundToDigits(value, decimals);
    return scaled >= std::numeric_limits<int>::min() && scaled <= std::numeric_limits<int>::max();
}

bool IsSafeUnit(const std::string& text)
{
    return text.find_first_of("'\r\n;") == std::string::npos;
}

int DigitsAfterPoint(const std::string& text)
{
    const std::size_t dot = text.find('.');
    return dot == std::string::npos ? -1 : static_cast<int>(text.size() - dot - 1);
}

int DecimalsByMagnitude(double low, double high)
{
    const double m = std::max(std::fabs(low), std::fabs(high));
    if (m <= 3)
        return 4;
    if (m <= 30)
        return 3;
    if (m <= 300)
        return 2;
    if (m <= 3000)
        return 1;
    return 0;
}

bool IsOfferedRelay(const std::vector<std::string>& relays, int entryNo, const std::string& text, bool exactCase)
{
    return std::any_of(relays.begin(), relays.end(), [&](const std::string& name) {
        const std::string offered = name.size() < 3 ? FormatText("%02d%s", entryNo, name.c_str()) : name;
        return exactCase ? offered == text : SameText(offered, text);
    });
}

} // namespace RowCheckRules
