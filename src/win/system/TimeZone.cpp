/*
 * Replaces any TZ already set, for the whole process.
 */
#include "win/system/TimeZone.h"

#include <cstdlib>
#include <ctime>

namespace win {

void SetProcessTimeZone(const char* zone)
{
    ::setenv("TZ", zone, 1);
    ::tzset();
}

} // namespace win
