#pragma once
// Several windows moved and sized together: the positions are collected in a
// batch and applied in order when the batch ends.

#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowPositions.h"


namespace win {

// A batch for about count positions; null for a negative count.
HDWP BeginDeferWindowPos(int count);
// Adds a window's position (as SetWindowPos takes it) to the batch. Null when
// the batch or the window is not valid; the batch is then given up.
HDWP DeferWindowPos(HDWP batch, HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
// Applies the batch's positions in order and frees it; FALSE for a batch that is not valid.
BOOL EndDeferWindowPos(HDWP batch);

} // namespace win
