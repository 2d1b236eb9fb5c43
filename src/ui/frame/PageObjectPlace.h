#pragma once
// Where a page object stands: the layout that holds it, the scroll position
// of its view, and the opaque objects placed above it on its page, which it
// must never paint over.

#include "win/kernel/WinTypes.h"

class CDisplayObjectInfo;
class CGraphLayout;

namespace win {
class CRgn;
} // namespace win

// Of the view's shown layout and the application's current one, the one that holds the object; else the
// current one, else the shown one.
CGraphLayout* LayoutHolding(const CDisplayObjectInfo& object);
// (0, 0) without a page view.
POINT ViewScrollOf(const CDisplayObjectInfo& object);
// The hit regions of the objects after it on its page, moved by minus the scroll position; straight lines and
// transparent objects are drawn over it afterwards and are left out. Empty without a layout.
void UniteCoveringObjects(const CDisplayObjectInfo& object, win::CRgn& region);
