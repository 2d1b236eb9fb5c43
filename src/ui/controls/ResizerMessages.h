#pragma once
// The resizer's share of a resizable dialog's window procedure.

#include "ui/controls/CWndResize.h"

// WM_GETMINMAXINFO: the size at attach time is the smallest the dialog can
// be dragged to (answered: TRUE, the result is 0). WM_SIZE: the controls
// follow (FALSE, the dialog goes on with the message).
BOOL FeedResizer(CWndResize& resize, UINT message, WPARAM wParam, LPARAM lParam);
