#pragma once
// A signed time distance as the graphs show it: hours:minutes:seconds, with
// milliseconds when asked, and a minus sign for a negative distance.

#include "win/kernel/WinTypes.h"

#include <string>

std::string ElapsedTimeText(INT64 distanceMs, bool milliseconds);
