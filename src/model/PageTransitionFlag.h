#pragma once
// The process-wide byte that is raised while display objects or condition
// channels are being deleted, cloned or loaded: the page framework dispatches
// nothing to display objects while it is set. Used on the user-interface thread.

#include "win/kernel/WinTypes.h"

extern BYTE g_PageTransitionFlag;
