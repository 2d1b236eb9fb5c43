#pragma once
// The cursor the program's windows show for the arrow. A colour pick shows
// its own shape over every window of the program until the system cursors
// are loaded again.

#include "win/kernel/Cursor.h"

constexpr DWORD OCR_NORMAL = 32512;

namespace win {

// Only the arrow (OCR_NORMAL) can be replaced; FALSE for another id or no cursor.
BOOL SetSystemCursor(HCURSOR cursor, DWORD id);
// SystemParametersInfo(SPI_SETCURSORS): the standard shapes again.
void ReloadSystemCursors();
// The cursor shown for the arrow now.
HCURSOR GetSystemArrowCursor();

} // namespace win
