/*
 * Handles the chart's life on a page: its spin control and surfaces, its place in the current
 * layout, scrolling of the value list, and copying. Lookups go from the display object host to its
 * current layout, and a missing host or layout counts as not being on the current page. A copy
 * made by Assign can share its original's stamp, which Attach then clears if the original is in
 * the layout.
 */
#include "objects/mollier/CMolObj.h"

#include "core/RectGeometry.h"
#include "objects/mollier/MolCo2Tables.h"
#include "ui/controls/CZmMemDC.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/controls/CSpinButtonCtrl.h"
#include "win/kernel/ScrollBars.h"
#include "win/kernel/ScrollMessages.h"
#include "win/kernel/WinHandles.h"
#include "win/kernel/WindowPositions.h"

CMolObj::CMolObj()
    : DiagramSurface(std::make_unique<CZmMemDC>())
    , ObjectSurface(std::make_unique<CZmMemDC>())
    , Spin(std::make_unique<win::CSpinButtonCtrl>())
{
    if (MolCo2TableMode)
        BasInfs = MolCo2ReferenceCycle();
}

CMolObj::~CMolObj()
{
    // DestroyChildWindows only hides the control, so its window is ended here, while the wrapper
    // object still exists.
    if (Spin->GetSafeHwnd() != nullptr)
        Spin->DestroyWindow();
}

CGraphLayout* CMolObj::CurrentLayout()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentLayout() : nullptr;
}

bool CMolObj::IsOnCurrentPage() const
{
    const CGraphLayout* layout = CurrentLayout();
    return layout != nullptr && layout->GetCurrentPage() == PageIndex;
}

RECT CMolObj::OnView(const RECT& pageRect) const
{
    // With any other view, or none, the cast gives null and the rectangle stays unshifted.
    // Scrolled by 120, a left edge of 300 on the page lies at 180 in the view.
    const auto* view = dynamic_cast<const CVexa95View*>(OwnerView);
    const POINT scroll = view != nullptr ? view->GetScrollPosition() : POINT {};
    return RectGeometry::Offset(pageRect, -scroll.x, -scroll.y);
}

void CMolObj::Attach(win::CView* view, const RECT* rect, int unused)
{
    CDisplayObjectInfo::Attach(view, rect, unused);
    ClearDuplicateStamp();
}

// A pasted copy keeps its original's stamp; it must get a cache file of its own at its next save.
void CMolObj::ClearDuplicateStamp()
{
    const CGraphLayout* layout = CurrentLayout();
    if (DatFile.empty() || layout == nullptr)
        return;
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        for (int index = 0; index < layout->GetObjectCount(page); ++index) {
            const auto* other = dynamic_cast<const CMolObj*>(layout->GetObject(page, index));
            // An object standing at this chart's own page and index does not count as a duplicate,
            // even if it is a different object.
            const bool elsewhere = page != PageIndex || index != ObjectIndex;
            if (other != nullptr && other != this && elsewhere && other->GetTypeName() == kTypeName
                && other->DatFile == DatFile) {
                // Only this chart gives up the stamp; the other keeps it and its cache file.
                DatFile.clear();
                return;
            }
        }
    }
}

void CMolObj::DestroyChildWindows()
{
    if (Spin->GetSafeHwnd() != nullptr)
        Spin->ShowWindow(SW_HIDE);
    DiagramSurface->Release();
    ObjectSurface->Release();
    CDisplayObjectInfo::DestroyChildWindows();
}

void CMolObj::ShowChildWindows(int show)
{
    if (Spin->GetSafeHwnd() == nullptr)
        return;
    int lower = 0;
    int upper = 0;
    Spin->GetRange32(lower, upper);
    // Equal limits, such as 0 to 0, leave nothing to scroll, so the control stays hidden even when
    // asked for.
    Spin->ShowWindow(show && DigitDisp && lower != upper ? SW_SHOW : SW_HIDE);
}

int CMolObj::OnMessage(win::MSG* msg)
{
    if (msg == nullptr || msg->message != WM_VSCROLL || Spin->GetSafeHwnd() == nullptr
        || msg->hwnd != Spin->GetSafeHwnd())
        return 0;
    if (OwnerView == nullptr || !DigitDisp || !IsOnCurrentPage())
        return 0;
    // The result is dropped: the end of a scroll redraws nothing but is still answered with 1.
    InvalidateDigitalList(msg);
    return 1;
}

int CMolObj::InvalidateDigitalList(win::MSG* msg)
{
    if (msg == nullptr || LOWORD(msg->wParam) == SB_ENDSCROLL)
        return 0;
    if (OwnerView != nullptr) {
        const RECT area = OnView(DigitRect);
        OwnerView->InvalidateRect(&area, FALSE);
    }
    return 1;
}

void CMolObj::CopyFrom(const CDisplayObjectInfo& other)
{
    if (const auto* chart = dynamic_cast<const CMolObj*>(&other))
        Assign(*chart);
    else
        CDisplayObjectInfo::CopyFrom(other);
}

void CMolObj::Assign(const CMolObj& other)
{
    if (&other == this)
        return;
    // The qualified call matters: a plain CopyFrom would dispatch back to the override above and
    // recurse into Assign.
    CDisplayObjectInfo::CopyFrom(other);
    Version = other.Version;
    // Copies just the settings part. The surfaces, the spin control and the computed points stay
    // this chart's own.
    static_cast<MolChartSettings&>(*this) = other;
    RebuildRequest = other.RebuildRequest;
    static_cast<MolDiagramLines&>(*this) = other;
}
