/*
 * Formats a time distance by splitting its absolute value and putting the sign in front.
 */
#include "ui/frame/ElapsedTimeText.h"

#include "core/TextUtility.h"

#include <cstdlib>

std::string ElapsedTimeText(INT64 distanceMs, bool milliseconds)
{
    // 3661005 gives "1:01:01.005" with milliseconds. Hours are not wrapped at 24, and -500 without
    // milliseconds still shows its sign, as "-0:00:00".
    const long long m = std::llabs(distanceMs);
    std::string text = FormatText(
        "%s%lld:%02lld:%02lld", distanceMs < 0 ? "-" : "", m / 3600000, (m / 60000) % 60, (m / 1000) % 60);
    if (milliseconds)
        text += FormatText(".%03lld", m % 1000);
    return text;
}
