#pragma once
// Ending the session (the platform's log-off): asked first, then told.

#include "win/kernel/WinTypes.h"

constexpr UINT WM_QUERYENDSESSION = 0x0011;
constexpr UINT WM_ENDSESSION = 0x0016;
