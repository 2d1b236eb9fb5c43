#pragma once
// The program's runtime flags that the main frame and the page view read and
// set; the application keeps them for the whole run. Recording switched off
// is the sampling settings' monitor-only flag.

#include "win/kernel/WinTypes.h"

struct CFrameRuntimeFlags {
    // Layout-change mode edits the start-up layout.
    BOOL BootLayoutEdited = FALSE;
    // The running display has replaced the start-up screen.
    BOOL DisplayPrepared = FALSE;
    // The framework's print preview is open.
    BOOL PrintPreview = FALSE;
};
