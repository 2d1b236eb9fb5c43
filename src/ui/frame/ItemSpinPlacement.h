#pragma once
// The up-down control that scrolls a graph's item lines: made as a child of
// the object's view the first time, moved to its rectangle (page coordinates,
// shifted by the view's scroll position), ranging over the hidden lines down
// to 0 at position 0, and shown only on the view's current page while lines
// are hidden. Without item columns it stays hidden.

#include "win/kernel/WinTypes.h"

class CDisplayObjectInfo;

namespace win {
class CSpinButtonCtrl;
} // namespace win

void PlaceItemSpin(
    win::CSpinButtonCtrl& spin, const CDisplayObjectInfo& object, const RECT& rect, UINT id, int hiddenLines, bool columns);
