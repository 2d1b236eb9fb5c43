#include "ui/frame/CRectTracker2.h"

#include "ui/frame/TrackerGeometry.h"
#include "ui/frame/TrackerResources.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/MouseMessages.h"
#include "win/painting/CBrush.h"
#include "win/painting/CDC.h"

#include <algorithm>
#include <cstdlib>

using namespace TrackerGeometry;

CRectTracker2::CRectTracker2(const RECT& rect, int style, int moveOnly)
    : Style(style)
    , Rect(rect)
    , HandleSize(TrackerResources::Get().handleSize)
    , MoveOnly(moveOnly)
{
}

CRectTracker2::~CRectTracker2() = default;

void CRectTracker2::NotifyRectChanged(const RECT*) { }

int CRectTracker2::GetHandleExtent(const RECT* rect)
{
    const int size = HandleSize;
    if ((Style & kResizeOutside) != 0)
        return size;
    const RECT& r = rect != nullptr ? *rect : Rect;
    const int smaller = std::min(std::abs(Width(r)), std::abs(Height(r)));
    return smaller < 2 * size ? smaller / 2 : size;
}

UINT CRectTracker2::GetVisibleHandles()
{
    UINT mask = 0x0F;
    if (std::abs(Width(Rect)) - 2 * HandleSize > 0)
        mask |= 0x50;
    if (std::abs(Height(Rect)) - 2 * HandleSize > 0)
        mask |= 0xA0;
    return mask;
}

RECT CRectTracker2::DrawnRect() const
{
    return IsLineMode() ? Rect : Normalised(Rect);
}

RECT CRectTracker2::GetHandleRect(int hit)
{
    RECT r = DrawnRect();
    if (HasLine())
        r = Inflated(r, 1, 1);
    if (!IsLineMode())
        hit = NormalisedHit(hit, Rect);
    const int size = GetHandleExtent(nullptr);
    if ((Style & kResizeOutside) != 0) {
        const int by = IsLineMode() ? size / 2 - 1 : size - 1;
        r = Inflated(r, by, by);
    }
    const HandleInfo& handle = Handle(hit);
    const LONG x = Coordinate(r, handle.xFrom) + size * handle.offsetX + handle.centreX * (Width(r) - size) / 2;
    const LONG y = Coordinate(r, handle.yFrom) + size * handle.offsetY + handle.centreY * (Height(r) - size) / 2;
    return RECT { x, y, x + size, y + size };
}

void CRectTracker2::GetCoveredRect(RECT* out)
{
    if (out == nullptr)
        return;
    RECT r = Normalised(Rect);
    if (IsLineMode())
        r = Inflated(r, 10, 10);
    int by = (Style & (kResizeOutside | kHatchedBorder)) != 0 ? GetHandleExtent(nullptr) - 1 : 0;
    if (HasLine())
        ++by;
    *out = Inflated(r, by, by);
}

int CRectTracker2::FindLineHit(POINT point)
{
    for (const int end : { kHitTopLeft, kHitBottomRight }) {
        if (Contains(GetHandleRect(end), point))
            return end;
    }
    const POINT start { Rect.left, Rect.top };
    const POINT end { Rect.right, Rect.bottom };
    return LineMeetsSquare(start, end, point, 6) ? kHitMiddle : kHitNothing;
}

int CRectTracker2::FindHit(POINT point)
{
    if (IsLineMode())
        return FindLineHit(point);
    RECT covered;
    GetCoveredRect(&covered);
    if (!Contains(covered, point))
        return kHitNothing;
    if (IsMoveOnly())
        return kHitMiddle;
    const UINT mask = GetVisibleHandles();
    for (int hit = 0; hit < 8; ++hit) {
        if ((mask & (1u << hit)) != 0 && Contains(GetHandleRect(hit), point))
            return hit;
    }
    if ((Style & kHatchedBorder) != 0)
        return kHitMiddle;
    RECT r = Inflated(Normalised(Rect), 1, 1);
    if (Width(r) < 4)
        r = Inflated(r, 3, 0);
    if (Height(r) < 4)
        r = Inflated(r, 0, 3);
    return Contains(r, point) ? kHitMiddle : kHitNothing;
}

int CRectTracker2::HitTestPoint(POINT point)
{
    RECT covered;
    GetCoveredRect(&covered);
    if (!Contains(covered, point))
        return kHitNothing;
    if (IsMoveOnly())
        return kHitMiddle;
    return HasHandles() ? FindHit(point) : kHitMiddle;
}

BOOL CRectTracker2::UpdateCursor(win::CWnd* window, UINT hitTest)
{
    if (window == nullptr || hitTest != UINT(HTCLIENT))
        return FALSE;
    POINT point;
    win::GetCursorPos(&point);
    window->ScreenToClient(&point);
    int hit = FindHit(point);
    if (hit == kHitNothing)
        return FALSE;
    if (!IsLineMode())
        hit = NormalisedHit(hit, Rect);
    if (hit == kHitMiddle && !Contains(Normalised(Rect), point) && (Style & kHatchedBorder) != 0)
        hit = kHitBorder;
    if (IsMoveOnly())
        hit = kHitMiddle;
    const TrackerResources& shared = TrackerResources::Get();
    const bool endPoint = IsLineMode() && (hit == kHitTopLeft || hit == kHitBottomRight);
    win::SetCursor(endPoint ? shared.endPointCursor : shared.CursorOfHit(hit));
    return TRUE;
}

void CRectTracker2::DrawSelection(win::CDC* dc, BOOL current, BOOL locked)
{
    if (dc == nullptr)
        return;
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    const RECT r = DrawnRect();
    const TrackerResources& shared = TrackerResources::Get();
    if (!IsLineMode() && HasLine()) {
        if ((Style & kDottedLine) != 0)
            dc->SelectObject(const_cast<win::CPen*>(&shared.dottedPen));
        else
            dc->SelectStockObject(BLACK_PEN);
        dc->SelectStockObject(NULL_BRUSH);
        dc->SetROP2(R2_COPYPEN);
        const RECT frame = Inflated(r, 1, 1);
        dc->Rectangle(&frame);
    }
    DrawHatching(dc, r);
    const COLORREF fill = locked ? RGB(255, 0, 0) : (current ? RGB(0, 0, 255) : RGB(255, 255, 255));
    DrawHandles(dc, fill);
    dc->RestoreDC(saved);
}

void CRectTracker2::DrawHatching(win::CDC* dc, const RECT& r)
{
    auto* hatch = const_cast<win::CBrush*>(&TrackerResources::Get().hatchBrush);
    if ((Style & kHatchInside) != 0) {
        dc->SelectStockObject(NULL_PEN);
        dc->SelectObject(hatch);
        dc->SetBkMode(TRANSPARENT);
        dc->SetROP2(R2_MASKNOTPEN);
        dc->Rectangle(r.left + 1, r.top + 1, r.right, r.bottom);
    }
    if ((Style & kHatchedBorder) != 0) {
        dc->SelectObject(hatch);
        dc->SetBkMode(OPAQUE);
        RECT covered;
        GetCoveredRect(&covered);
        dc->PatBlt(covered.left, covered.top, Width(covered), r.top - covered.top, NOTPATCOPY);
        dc->PatBlt(covered.left, r.bottom, Width(covered), covered.bottom - r.bottom, NOTPATCOPY);
        dc->PatBlt(covered.left, r.top, r.left - covered.left, Height(r), NOTPATCOPY);
        dc->PatBlt(r.right, r.top, covered.right - r.right, Height(r), NOTPATCOPY);
    }
}

void CRectTracker2::DrawHandles(win::CDC* dc, COLORREF fill)
{
    UINT mask = 0;
    if (IsLineMode())
        mask = (1u << kHitTopLeft) | (1u << kHitBottomRight);
    else if (HasHandles())
        mask = GetVisibleHandles();
    win::CBrush frame(RGB(0, 0, 0));
    for (int hit = 0; hit < 8; ++hit) {
        if ((mask & (1u << hit)) == 0)
            continue;
        const RECT handle = GetHandleRect(hit);
        dc->FillSolidRect(&handle, fill);
        dc->FrameRect(&handle, &frame);
    }
}

void CRectTracker2::EnforceMinimumSize(int hit, RECT* rect)
{
    if (rect == nullptr || hit == kHitMiddle || IsLineMode() || hit < 0 || hit > 7)
        return;
    const HandleInfo& handle = Handle(hit);
    const auto enforce = [this, rect](Side side, LONG extent, LONG minimum) {
        const LONG compared = AllowInvert ? std::abs(extent) : extent;
        if (compared >= minimum)
            return;
        const LONG sign = AllowInvert && extent != 0 ? extent / std::abs(extent) : 1;
        const OppositeSide& opposite = Opposite(side);
        Coordinate(*rect, side) = Coordinate(*rect, opposite.side) - sign * minimum * opposite.sign;
    };
    if (handle.invertedX != hit)
        enforce(handle.xFrom, Width(*rect), MinimumSize.cx);
    if (handle.invertedY != hit)
        enforce(handle.yFrom, Height(*rect), MinimumSize.cy);
}

void CRectTracker2::DrawFeedback(const RECT* rect, win::CWnd* clipWindow, win::CDC* dc, win::CWnd* window)
{
    if (rect == nullptr || dc == nullptr)
        return;
    RECT r = IsLineMode() ? *rect : Normalised(*rect);
    if (clipWindow != nullptr && window != nullptr) {
        window->ClientToScreen(&r);
        clipWindow->ScreenToClient(&r);
    }
    SIZE size {};
    if (!FinalErase) {
        size = SIZE { 1, 1 };
        if ((Style & kHatchedBorder) != 0) {
            const int border = std::max(1, GetHandleExtent(&r) - 1);
            size = SIZE { border, border };
            r = Inflated(r, border, border);
        }
    }
    if (FinalErase || !Erase) {
        if (IsLineMode())
            DrawLineFeedback(dc, r);
        else if ((Style & kEllipseFeedback) != 0)
            DrawEllipseFeedback(dc, r);
        else
            dc->DrawDragRect(&r, size, &LastRect, LastSize);
    }
    LastRect = r;
    LastSize = size;
}

// The last feedback is erased only when one was drawn (it has a border size).
void CRectTracker2::DrawEllipseFeedback(win::CDC* dc, const RECT& r)
{
    const int saved = dc->SaveDC();
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(NULL_BRUSH);
    dc->SetROP2(R2_NOTXORPEN);
    if (LastSize.cx > 0)
        dc->Ellipse(&LastRect);
    if (!FinalErase)
        dc->Ellipse(&r);
    dc->RestoreDC(saved);
}

void CRectTracker2::DrawLineFeedback(win::CDC* dc, const RECT& r)
{
    const int saved = dc->SaveDC();
    dc->SelectObject(const_cast<win::CPen*>(&TrackerResources::Get().dottedPen));
    dc->SetROP2(R2_NOTXORPEN);
    if (LastSize.cx > 0) {
        dc->MoveTo(LastRect.left, LastRect.top);
        dc->LineTo(LastRect.right, LastRect.bottom);
    }
    if (!FinalErase) {
        dc->MoveTo(r.left, r.top);
        dc->LineTo(r.right, r.bottom);
    }
    dc->RestoreDC(saved);
}
