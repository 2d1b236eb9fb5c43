#pragma once
// Message boxes of the program: shown to the user, or, while the program
// runs unattended, logged and shown as a notice that closes itself.


#include "win/kernel/WinTypes.h"

#include <string>

namespace win {
class CWnd;
}

// The pressed button's code; in unattended mode 0 (no button), after the notice.
int ShowMessageBox(win::CWnd* owner, const std::string& text, const std::string& caption, UINT style);
void SetUnattendedMode(BOOL unattended);
BOOL IsUnattendedMode();

// How long the unattended notice stays (5,000 ms).
void SetUnattendedNoticeDuration(DWORD milliseconds);
