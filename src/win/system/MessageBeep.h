#pragma once
// The desktop's warning sound.

#include "win/kernel/WinTypes.h"


namespace win {

// The kind (MB_ICONEXCLAMATION, MB_OK ...) is taken as the platform takes it;
// the desktop gives one sound for all.
BOOL MessageBeep(UINT type);

} // namespace win
