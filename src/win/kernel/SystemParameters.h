#pragma once
// The desktop's settings that the program reads.

#include "win/kernel/WinTypes.h"

constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;

namespace win {

// SPI_GETICONTITLELOGFONT: the font of icon titles, into the LOGFONT at value
// (param its size). FALSE for other actions or a short buffer.
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
// SM_CXVSCROLL, SM_CYHSCROLL: the width of a vertical and the height of a horizontal scroll bar; 0 for others.
int GetSystemMetrics(int index);

} // namespace win
