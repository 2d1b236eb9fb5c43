#pragma once
// How setting dialogs show a font's size: its absolute height in points on
// the screen, rounded as the platform's MulDiv rounds.

#include "win/kernel/WinTypes.h"

#include <string>

int FontPointSize(const LOGFONT& font);
// "%d" of FontPointSize.
std::string FontPointSizeText(const LOGFONT& font);
