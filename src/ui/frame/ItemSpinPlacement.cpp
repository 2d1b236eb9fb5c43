/*
 * Creates, moves, ranges and shows or hides the up-down control beside a graph's item lines, and
 * can be called again whenever the graph's place or lines change.
 */
#include "ui/frame/ItemSpinPlacement.h"

#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>

void PlaceItemSpin(
    win::CSpinButtonCtrl& spin, const CDisplayObjectInfo& object, const RECT& rect, UINT id, int hiddenLines, bool columns)
{
    if (!columns) {
        if (spin.GetSafeHwnd() != nullptr)
            spin.ShowWindow(SW_HIDE);
        return;
    }
    win::CView* owner = object.GetOwnerView();
    if (owner == nullptr)
        return;
    POINT scroll {};
    // An owner of another view class leaves the scroll position at 0, so the rectangle is used
    // unshifted.
    if (const auto* view = dynamic_cast<const CVexa95View*>(owner))
        scroll = view->GetScrollPosition();
    // A left edge of 300 on the page with the view scrolled by 120 puts the control at 180 in the
    // window.
    const RECT place { rect.left - scroll.x, rect.top - scroll.y, rect.right - scroll.x, rect.bottom - scroll.y };
    if (spin.GetSafeHwnd() == nullptr)
        spin.Create("", WS_CHILD, place, owner, id);
    else
        spin.MoveWindow(place);
    const int hidden = std::max(0, hiddenLines);
    // The lower limit is deliberately the larger number: with 5 hidden lines the range runs from 5
    // to 0, so the up arrow counts towards 0.
    spin.SetRange32(hidden, 0);
    spin.SetPos32(0);
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const CGraphLayout* layout = host != nullptr ? host->GetCurrentLayout() : nullptr;
    const bool current = layout != nullptr && layout->GetCurrentPage() == object.PageIndex;
    spin.ShowWindow(current && hidden > 0 ? SW_SHOW : SW_HIDE);
}
