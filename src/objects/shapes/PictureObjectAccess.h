#pragma once
// What the picture object reads of the program through the display-object
// host, each with an answer for a program without a host.

#include "win/kernel/WinTypes.h"

class CConditionInfoAll;

namespace picture_access {

BOOL IsStartupPage();
// Null while no condition is loaded or without a host.
CConditionInfoAll* CurrentCondition();
BOOL IsLayoutChangeMode();
BOOL IsMeasuring();
// White without a host.
COLORREF PageBackColor();
// The channel's value lies in [minimum, maximum] in the record the page shows, with the status of good data.
bool IsInRange(int channel, double minimum, double maximum);

} // namespace picture_access
