#pragma once
// The desktop's settings that the program reads.

#include "win/kernel/WinTypes.h"

constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;
constexpr UINT SPI_GETWORKAREA = 0x0030;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYMENU = 15;

namespace win {

// SPI_GETICONTITLELOGFONT: the font of icon titles, into the LOGFONT at value
// (param its size); SPI_GETWORKAREA: the primary screen without its task bars,
// into the RECT at value. FALSE for other actions or a short buffer.
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);
// SM_CXVSCROLL, SM_CYHSCROLL: the width of a vertical and the height of a horizontal scroll bar;
// SM_CYMENU: the height of a one-line menu bar; 0 for others.
int GetSystemMetrics(int index);

} // namespace win
