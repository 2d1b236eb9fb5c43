#pragma once
// The desktop's settings that the program reads.

#include "win/kernel/WinTypes.h"

constexpr UINT SPI_GETICONTITLELOGFONT = 0x001F;

namespace win {

// SPI_GETICONTITLELOGFONT: the font of icon titles, into the LOGFONT at value
// (param its size). FALSE for other actions or a short buffer.
BOOL SystemParametersInfo(UINT action, UINT param, void* value, UINT winIni);

} // namespace win
