/*
 * Keeps the selection of a page and turns mouse points into selecting, moving and rubber-band
 * drags. The selection lives in two bits of each object's itemState plus CurrentObject, and
 * deselecting objects leaves CurrentObject alone, so callers here reset it themselves. Clicks are
 * hit-tested in page coordinates, while drags, cursors and painting first subtract ViewOffset to
 * work in window coordinates. Dragging reports the new rectangle or offset through out parameters
 * and leaves the objects themselves unchanged. Most geometry passes through a short-lived
 * CRectTracker2 built for one object or for the selection's bounds.
 */
#include "ui/frame/CDisplayObjectPageInfo.h"

#include "core/MessageBoxes.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CRectTracker2.h"
#include "ui/frame/TrackerGeometry.h"
#include "win/frame/CView.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"

#include <algorithm>

using namespace TrackerGeometry;

namespace {

constexpr DWORD kSelected = CDisplayObjectInfo::kSelected;
constexpr DWORD kGroupSelected = CDisplayObjectInfo::kGroupSelected;
// The base style of the trackers here; line, ellipse, square and aspect bits are added to it case
// by case.
constexpr int kObjectStyle = CRectTracker2::kDottedLine | CRectTracker2::kResizeOutside;
// Tells the user that grouped objects cannot be configured and asks to ungroup them first.
constexpr char kGroupedWarning[] = "グループ化されているものは、設定できません。グループ解除してください";
constexpr char kWarningCaption[] = "警告";

RECT Offset(const RECT& r, LONG dx, LONG dy)
{
    return RECT { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy };
}

// Page to window coordinates: with a view offset of 100, page x 300 becomes window x 200.
RECT ToWindow(const RECT& r, POINT offset)
{
    return Offset(r, -offset.x, -offset.y);
}

// All four corners, right and bottom edges outside.
bool LiesInside(const RECT& inner, const RECT& outer)
{
    // Because the corners are tested one by one, inner may be reversed, as a line's rectangle can
    // be; outer has to be normalised.
    for (const POINT corner : { POINT { inner.left, inner.top }, POINT { inner.right, inner.top },
             POINT { inner.left, inner.bottom }, POINT { inner.right, inner.bottom } }) {
        if (!Contains(outer, corner))
            return false;
    }
    return true;
}

// Both rectangles must be normalised. Touching edges do not count: a right edge of 10 against a
// left edge of 10 gives 10 < 10, which is false.
bool Intersects(const RECT& a, const RECT& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right)
        && std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// Takes minima and maxima side by side without reordering, so uniting a reversed rectangle with
// itself leaves it reversed. GetSelectionBounds depends on this for a single line.
void Unite(RECT& united, const RECT& r)
{
    united.top = std::min(united.top, r.top);
    united.left = std::min(united.left, r.left);
    united.bottom = std::max(united.bottom, r.bottom);
    united.right = std::max(united.right, r.right);
}

} // namespace

// Goes through the lookup instead of comparing with -1, so an index past the end of the list also
// counts as no current object.
bool CDisplayObjectPageInfo::HasCurrentObject() const
{
    return GetObject(CurrentObject) != nullptr;
}

bool CDisplayObjectPageInfo::IsMarked(int index) const
{
    const CDisplayObjectInfo* object = GetObject(index);
    return object != nullptr && (object->itemState & (kSelected | kGroupSelected)) != 0;
}

int CDisplayObjectPageInfo::FirstSelected() const
{
    for (int i = 0; i < GetObjectCount(); ++i) {
        if ((GetObject(i)->itemState & kSelected) != 0)
            return i;
    }
    return -1;
}

// Line mode needs an ungrouped object without the group-selected bit; a line inside a group gets
// the ordinary frame, since the group's bounds are what is tracked.
int CDisplayObjectPageInfo::ObjectStyle(int index) const
{
    const CDisplayObjectInfo* object = GetObject(index);
    const bool lone = object != nullptr && object->GroupID == 0 && (object->itemState & kGroupSelected) == 0;
    return lone && (object->itemState & CDisplayObjectInfo::kLineShape) != 0 ? kObjectStyle | CRectTracker2::kLineMode
                                                                             : kObjectStyle;
}

// Not const, because asking for the group bounds may compute and store them.
RECT CDisplayObjectPageInfo::SelectionRect(int index)
{
    CDisplayObjectInfo* object = GetObject(index);
    if (object == nullptr)
        return RECT {};
    return object->GroupID > 0 ? GetGroupBounds(nullptr, index, nullptr) : object->GetRect(nullptr);
}

BOOL CDisplayObjectPageInfo::IsObjectSelected(int index) const
{
    return IsMarked(index) ? TRUE : FALSE;
}

void CDisplayObjectPageInfo::SelectObjects(int count, const int* indices, BOOL keepOthers)
{
    if (m_objects.empty())
        return;
    if (!keepOthers)
        DeselectObjects(0, nullptr);
    if (indices == nullptr || count <= 0)
        return;
    // An index outside the list ends the call, but objects handled before it stay selected.
    for (int n = 0; n < count; ++n) {
        CDisplayObjectInfo* object = GetObject(indices[n]);
        if (object == nullptr)
            return;
        if (object->GroupID > 0) {
            for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
                // Members lose the selected bit before the named object gets it back, so one
                // member carries it for the whole group. With members 2, 3 and 5 and the indices 2
                // then 5, all three end group-selected and 5 alone is selected. Loops that look
                // for the selected bit therefore meet a group once.
                if (member->GroupID == object->GroupID)
                    member->itemState = (member->itemState & ~kSelected) | kGroupSelected;
            }
        }
        object->itemState |= kSelected;
    }
}

void CDisplayObjectPageInfo::DeselectObjects(int count, const int* indices)
{
    if (indices == nullptr || count <= 0) {
        for (const std::unique_ptr<CDisplayObjectInfo>& object : m_objects)
            object->itemState &= ~(kSelected | kGroupSelected);
        return;
    }
    for (int n = 0; n < count; ++n) {
        CDisplayObjectInfo* object = GetObject(indices[n]);
        if (object == nullptr)
            return;
        // An ungrouped object loses just its selected bit; naming one member of a group clears
        // both bits on all its members.
        if (object->GroupID <= 0) {
            object->itemState &= ~kSelected;
            continue;
        }
        for (const std::unique_ptr<CDisplayObjectInfo>& member : m_objects) {
            if (member->GroupID == object->GroupID)
                member->itemState &= ~(kSelected | kGroupSelected);
        }
    }
}

// Adds the object to the selection without clearing the others. A negative index resets the
// current object but leaves the selection bits as they are.
int CDisplayObjectPageInfo::SetCurrentObject(int index)
{
    if (m_objects.empty())
        return -1;
    if (index < 0) {
        CurrentObject = -1;
        return -1;
    }
    index = std::min(index, GetObjectCount() - 1);
    CurrentObject = index;
    SelectObjects(1, &index, TRUE);
    return index;
}

int CDisplayObjectPageInfo::SelectInRect(const RECT& rect)
{
    DeselectObjects(0, nullptr);
    CurrentObject = -1;
    // A rubber band drawn up or to the left arrives reversed, and the containment test needs
    // ordered edges.
    const RECT band = Normalised(rect);
    for (int i = 0; i < GetObjectCount(); ++i) {
        // For a group member this is the whole group's rectangle, so a group is selected when all
        // of it fits in the band, not when a single member does.
        if (!LiesInside(SelectionRect(i), band))
            continue;
        SelectObjects(1, &i, TRUE);
        if (CurrentObject == -1)
            CurrentObject = i;
    }
    return GetObjectCount();
}

// Tries the objects from front to back and replaces the find only by one whose covered rectangle
// lies inside it. If a large object at 0..100 is in front of a small one at 20..40, a point at 30
// finds the large one first and then the small one. With partial overlap or equal rectangles the
// front one stays, as equal right and bottom edges count as outside.
int CDisplayObjectPageInfo::FindObjectAt(POINT point)
{
    // Starting bounds that a covered rectangle must fit into; an object reaching beyond them is
    // not found.
    RECT best { -32000, -32000, 32000, 32000 };
    int found = -1;
    for (int i = GetObjectCount() - 1; i >= 0; --i) {
        CRectTracker2 tracker(GetObjectRect(nullptr, i), ObjectStyle(i), 0);
        RECT covered;
        tracker.GetCoveredRect(&covered);
        if (tracker.HitTestPoint(point) != CRectTracker2::kHitNothing && LiesInside(covered, best)) {
            best = covered;
            found = i;
        }
    }
    return found;
}

int CDisplayObjectPageInfo::ClickSelect(POINT point, int mode)
{
    // A negative key state means that the key is held down.
    const bool shift = mode == 1 && win::GetKeyState(int(VK_SHIFT)) < 0;
    const int current = CurrentObject;
    // The current object is tested before the others, so its handles can be grabbed even where
    // another object lies in front.
    if (HasCurrentObject()) {
        CRectTracker2 tracker(GetObjectRect(nullptr, current), ObjectStyle(current), 0);
        const int code = tracker.HitTestPoint(point);
        if (code != CRectTracker2::kHitNothing) {
            // Shift takes the current object out when others remain selected, and the first one
            // still selected becomes current.
            if (GetSelectedCount() > 1 && shift && IsMarked(current)) {
                DeselectObjects(1, &current);
                CurrentObject = FirstSelected();
                return CurrentObject;
            }
            SelectObjects(1, &current, TRUE);
            // A handle settles the click here. A hit in the middle goes on to the search, since a
            // smaller object inside the current one may be meant.
            if (code != CRectTracker2::kHitMiddle)
                return current;
        }
    }
    const int hit = m_objects.empty() ? -1 : FindObjectAt(point);
    // Clicking an object that is already marked keeps the rest of the selection, so several
    // objects can then be dragged together. Clicking empty space without Shift clears everything.
    if (!shift && (hit == -1 || !IsMarked(hit)))
        DeselectObjects(0, nullptr);
    if (hit >= 0) {
        // Shift on the sole selected object ends up here too: it is deselected and the result is
        // -1.
        if (shift && IsMarked(hit)) {
            DeselectObjects(1, &hit);
            CurrentObject = FirstSelected();
            return CurrentObject;
        }
        SelectObjects(1, &hit, TRUE);
    }
    CurrentObject = hit;
    return hit;
}

BOOL CDisplayObjectPageInfo::IsPointOnSelection(POINT point)
{
    if (m_objects.empty())
        return FALSE;
    if (HasCurrentObject()) {
        CRectTracker2 tracker(GetObjectRect(nullptr, CurrentObject), ObjectStyle(CurrentObject), 0);
        const int code = tracker.HitTestPoint(point);
        // A handle belongs to the current object alone. In the middle the innermost object
        // decides, so an unselected object lying inside the current one answers FALSE.
        if (code != CRectTracker2::kHitNothing && code != CRectTracker2::kHitMiddle)
            return IsMarked(CurrentObject) ? TRUE : FALSE;
    }
    const int found = FindObjectAt(point);
    return found >= 0 && IsMarked(found) ? TRUE : FALSE;
}

RECT CDisplayObjectPageInfo::GetSelectionBounds()
{
    if (!HasCurrentObject())
        return RECT {};
    const bool several = GetSelectedCount() > 1;
    RECT united = GetObject(CurrentObject)->GetRect(nullptr);
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CDisplayObjectInfo* object = GetObject(i);
        if ((object->itemState & kSelected) == 0)
            continue;
        // A single ungrouped object keeps its edge order, which gives a line its direction: left
        // 50 and right 10 stay that way. With several objects or a group the edges are ordered
        // first, so that the union covers them all.
        RECT r = GetObjectRect(nullptr, i);
        if (several || (object->itemState & kGroupSelected) != 0)
            r = Normalised(r);
        Unite(united, r);
    }
    return ToWindow(united, ViewOffset);
}

BOOL CDisplayObjectPageInfo::TrackSelection(win::CWnd* window, POINT point, RECT* outRect, SIZE* outOffset, int mode)
{
    if (mode == 0 && HasCurrentObject())
        return TrackMove(window, point, outRect, outOffset);
    return TrackRubberBand(window, point, outRect, mode);
}

// Runs the drag in window coordinates and reports the result in page coordinates. On FALSE the out
// parameters are untouched and nothing is invalidated here.
BOOL CDisplayObjectPageInfo::TrackMove(win::CWnd* window, POINT point, RECT* outRect, SIZE* outOffset)
{
    const RECT bounds = GetSelectionBounds();
    const CDisplayObjectInfo& current = *GetObject(CurrentObject);
    const bool several = GetSelectedCount() >= 2;
    int style = kObjectStyle;
    // Shape feedback and size constraints apply to one ungrouped object; several objects or a
    // group drag as a plain frame. Line takes precedence over ellipse, while square and aspect
    // ratio can be added to either.
    if (!several && current.GroupID == 0) {
        if ((current.itemState & CDisplayObjectInfo::kLineShape) != 0)
            style |= CRectTracker2::kLineMode;
        else if ((current.itemState & CDisplayObjectInfo::kEllipseTracking) != 0)
            style |= CRectTracker2::kEllipseFeedback;
        if ((current.itemState & CDisplayObjectInfo::kSquareTracking) != 0)
            style |= CRectTracker2::kKeepSquare;
        if ((current.itemState & CDisplayObjectInfo::kAspectTracking) != 0)
            style |= CRectTracker2::kKeepAspectRatio;
    }
    CRectTracker2 tracker(bounds, style, 0);
    RECT before;
    // Taken before the drag changes the tracker's rectangle, so that the old frame can be
    // repainted afterwards.
    tracker.GetCoveredRect(&before);
    const POINT at { point.x - ViewOffset.x, point.y - ViewOffset.y };
    if (tracker.HitTestPoint(at) == CRectTracker2::kHitNothing
        || !tracker.TrackDrag(window, at, FALSE, nullptr, several ? 1 : 0))
        return FALSE;
    const RECT tracked = tracker.Rect;
    // Lines are exempt because a horizontal or vertical one has no height or width. For other
    // shapes, a minimum width of 20 refuses a result 15 wide.
    if ((style & CRectTracker2::kLineMode) == 0
        && (Width(tracked) < Width(current.MinSize) || Height(tracked) < Height(current.MinSize)))
        return FALSE;
    window->InvalidateRect(&before, TRUE);
    RECT after;
    tracker.GetCoveredRect(&after);
    window->InvalidateRect(&after, TRUE);
    // The shift of the top left corner: from left 100 to left 130 gives 30. Resizing from the left
    // or top edge changes it as well.
    if (outOffset != nullptr)
        *outOffset = SIZE { tracked.left - bounds.left, tracked.top - bounds.top };
    if (outRect != nullptr)
        *outRect = Offset(tracked, ViewOffset.x, ViewOffset.y);
    return TRUE;
}

BOOL CDisplayObjectPageInfo::TrackRubberBand(win::CWnd* window, POINT point, RECT* outRect, int mode)
{
    int style = kObjectStyle;
    if (mode == 2)
        style |= CRectTracker2::kLineMode;
    else if (mode == 3)
        style |= CRectTracker2::kEllipseFeedback;
    else if (mode == 4)
        style |= CRectTracker2::kKeepSquare;
    CRectTracker2 tracker(RECT {}, style, 0);
    const POINT at { point.x - ViewOffset.x, point.y - ViewOffset.y };
    if (!tracker.TrackNewRect(window, at, TRUE))
        return FALSE;
    RECT covered;
    tracker.GetCoveredRect(&covered);
    window->InvalidateRect(&covered, TRUE);
    // The view offset subtracted from the start point is added back: with an offset of 50, page x
    // 120 is tracked as 70 and reported as 120.
    if (outRect != nullptr)
        *outRect = Offset(tracker.Rect, ViewOffset.x, ViewOffset.y);
    return TRUE;
}

BOOL CDisplayObjectPageInfo::SetCursorForSelection(win::CWnd* window, UINT hitTest)
{
    if (!HasCurrentObject())
        return FALSE;
    const int several = GetSelectedCount() > 1 ? 1 : 0;
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CDisplayObjectInfo* object = GetObject(i);
        if ((object->itemState & kSelected) == 0)
            continue;
        int style = kObjectStyle;
        if (object->GroupID == 0 && (object->itemState & CDisplayObjectInfo::kLineShape) != 0)
            style |= CRectTracker2::kLineMode;
        CRectTracker2 tracker(ToWindow(GetObjectRect(nullptr, i), ViewOffset), style, several);
        // Only the owner view gets tracker cursors; for another window, or null, the answer is
        // FALSE. The first selected object whose tracker accepts the hit ends the search.
        if (window != nullptr && window == OwnerView && tracker.UpdateCursor(window, hitTest))
            return TRUE;
    }
    return FALSE;
}

void CDisplayObjectPageInfo::DrawTrackers(win::CDC* dc)
{
    if (!HasCurrentObject())
        return;
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CDisplayObjectInfo* object = GetObject(i);
        if ((object->itemState & kSelected) == 0)
            continue;
        // The selected bit sits on one member of a group, so the group gets one frame around its
        // joint bounds.
        CRectTracker2 tracker(ToWindow(SelectionRect(i), ViewOffset), ObjectStyle(i), 0);
        tracker.DrawSelection(dc, i == CurrentObject ? TRUE : FALSE, object->LockFlag ? TRUE : FALSE);
    }
}

// Marks the tracker frames for repainting. With one selected object the whole covered area is
// invalidated; with several, the interiors are validated again so that just the borders are
// redrawn, unless frames overlap.
void CDisplayObjectPageInfo::InvalidateSelection(win::CWnd* window)
{
    if (!HasCurrentObject() || window == nullptr)
        return;
    const bool several = GetSelectedCount() > 1;
    for (int i = 0; i < GetObjectCount(); ++i) {
        const CDisplayObjectInfo* object = GetObject(i);
        if ((object->itemState & kSelected) == 0)
            continue;
        const RECT own = SelectionRect(i);
        CRectTracker2 tracker(own, ObjectStyle(i), 0);
        RECT covered;
        tracker.GetCoveredRect(&covered);
        const RECT frame = ToWindow(Inflated(covered, 1, 1), ViewOffset);
        window->InvalidateRect(&frame, TRUE);
        if (!several)
            continue;
        bool overlapped = false;
        for (int other = 0; other < GetObjectCount() && !overlapped; ++other) {
            // The other object's rectangle is widened by 6 to take in its frame: one starting at
            // 200 counts from 194, so it overlaps a frame ending at 195. Validating the interior
            // in that case would cancel the repaint the other frame needs.
            if (other != i && (GetObject(other)->itemState & kSelected) != 0)
                overlapped = Intersects(ToWindow(Inflated(Normalised(SelectionRect(other)), 6, 6), ViewOffset), frame);
        }
        if (overlapped)
            continue;
        // Only the tracker's frame needs repainting.
        const LONG inset = (object->itemState & CDisplayObjectInfo::kLineShape) != 0 ? 10 : 1;
        // For a rectangle from 100 to 200 the validated part runs from 101 to 199. A line shape
        // uses the wider inset of 10, leaving a broader border to be redrawn.
        const RECT interior = ToWindow(Inflated(Normalised(own), -inset, -inset), ViewOffset);
        window->ValidateRect(&interior);
    }
}

BOOL CDisplayObjectPageInfo::EditCurrentObject(int mode)
{
    CDisplayObjectInfo* current = GetObject(CurrentObject);
    // The lock is checked before the group, so a locked object in a group is refused without a
    // message.
    if (current == nullptr || current->EditLock)
        return FALSE;
    if (current->GroupID != 0) {
        ShowMessageBox(OwnerView, kGroupedWarning, kWarningCaption, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    return current->EditSettings(mode);
}
