#pragma once
// What the picture object reads of the program through the display-object
// host, each with an answer for a program without a host.

#include "win/kernel/WinTypes.h"

namespace picture_access {

BOOL IsStartupPage();
BOOL IsLayoutChangeMode();
BOOL IsMeasuring();
// White without a host.
COLORREF PageBackColor();
// The channel's value lies in [minimum, maximum] in the record the page shows, with the status of good data.
bool IsInRange(int channel, double minimum, double maximum);

} // namespace picture_access
