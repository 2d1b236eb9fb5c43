/*
 * Carries out the commands that align, group, reorder and delete the selected objects of the shown
 * page, and tells the menus which of them can run. GetObjectEditCommandState answers the question
 * and OnObjectEditCommand dispatches, while the handlers test their own conditions again before
 * touching the layout. A handler that gets through changes the CGraphLayout, marks the affected
 * area for repainting and, in layout-change mode, drops the zoom steps and raises the change
 * count.
 */
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/ViewObjectEditing.h"

namespace {

// The commands that need more than one selected object, or more than two.
bool NeedsTwo(UINT id)
{
    // The test is on a range, so the ids from kAlignLeftCommand to kMatchSizeCommand must stay
    // consecutive, with nothing foreign between them.
    return (id >= CVexa95View::kAlignLeftCommand && id <= CVexa95View::kMatchSizeCommand)
        || id == CVexa95View::kGroupObjectsCommand;
}

bool NeedsThree(UINT id)
{
    return id == CVexa95View::kDistributeHorizontallyCommand || id == CVexa95View::kDistributeVerticallyCommand;
}

bool IsInGroup(CGraphLayout& layout, int page, int index)
{
    // An index for which GetObject gives null counts as ungrouped, so callers may pass the current
    // index without testing it first. Group numbers start above 0.
    const CDisplayObjectInfo* object = layout.GetObject(page, index);
    return object != nullptr && object->GroupID > 0;
}

} // namespace

// Gives 1 for enabled, 0 for disabled and -1 for an id that is not handled here;
// UpdateLayoutCommand enables the item only on 1. The align, distribute and group answers rest on
// the selection count alone, and it is their handlers that test the mode.
int CVexa95View::GetObjectEditCommandState(UINT id)
{
    CGraphLayout* layout = CurrentLayout();
    // With a limit of 0 and no buffer the call serves only to count the selected objects.
    const int selected = layout != nullptr ? layout->GetSelectedIndices(m_shownPage, 0, nullptr, 0) : 0;
    const bool mode = IsLayoutChangeMode() != FALSE;
    if (NeedsTwo(id))
        return selected > 1 ? 1 : 0;
    if (NeedsThree(id))
        return selected > 2 ? 1 : 0;
    switch (id) {
    case kUngroupObjectsCommand:
        return selected < 2 && layout != nullptr
                && IsInGroup(*layout, m_shownPage, layout->GetCurrentObject(m_shownPage))
            ? 1
            : 0;
    case kSendToBackCommand:
    case kBringToFrontCommand:
        return mode && selected == 1 ? 1 : 0;
    case kDeleteObjectsCommand:
        return mode && selected >= 1 ? 1 : 0;
    default:
        return -1;
    }
}

BOOL CVexa95View::OnObjectEditCommand(UINT id)
{
    // These bounds also protect the table in AlignSelection, which is indexed by the distance from
    // kAlignLeftCommand without a check of its own.
    if (id >= kAlignLeftCommand && id <= kDistributeVerticallyCommand) {
        AlignSelection(id);
        return TRUE;
    }
    switch (id) {
    case kGroupObjectsCommand:
        OnGroupObjects();
        return TRUE;
    case kUngroupObjectsCommand:
        OnUngroupObjects();
        return TRUE;
    case kSendToBackCommand:
        OnSendObjectToBack();
        return TRUE;
    case kBringToFrontCommand:
        OnBringObjectToFront();
        return TRUE;
    case kDeleteObjectsCommand:
        OnDeleteObjects();
        return TRUE;
    default:
        return FALSE;
    }
}

void CVexa95View::AlignSelection(UINT id)
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || !IsLayoutChangeMode())
        return;
    using Operation = void (CGraphLayout::*)(int);
    // The entries must follow the order of the command ids. For example, kAlignLeftCommand + 2
    // picks the third entry, AlignTop.
    static constexpr Operation kOperations[] = { &CGraphLayout::AlignLeft, &CGraphLayout::AlignRight,
        &CGraphLayout::AlignTop, &CGraphLayout::AlignBottom, &CGraphLayout::MatchWidth, &CGraphLayout::MatchHeight,
        &CGraphLayout::MatchSize, &CGraphLayout::DistributeHorizontally, &CGraphLayout::DistributeVertically };
    (layout->*kOperations[id - kAlignLeftCommand])(m_shownPage);
    // The page copies kept by ZoomStep were taken before this change; bringing one back later
    // would wipe the change out.
    ClearZoomSteps();
    RaiseChangeCount();
}

void CVexa95View::OnGroupObjects()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || !IsLayoutChangeMode() || layout->GetSelectedIndices(m_shownPage, 0, nullptr, 0) < 2)
        return;
    const int current = layout->GetCurrentObject(m_shownPage);
    if (layout->IsObjectLocked(m_shownPage, current))
        return;
    layout->Group(m_shownPage);
    // Without a current object there is no rectangle to narrow the repaint to, so the whole view
    // is redrawn.
    if (current >= 0)
        layout->InvalidateObjectRect(layout->GetObjectRect(nullptr, m_shownPage, current));
    else
        Invalidate(TRUE);
    ClearZoomSteps();
    RaiseChangeCount();
}

void CVexa95View::OnUngroupObjects()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || !IsLayoutChangeMode())
        return;
    const int current = layout->GetCurrentObject(m_shownPage);
    if (!IsInGroup(*layout, m_shownPage, current) || layout->IsObjectLocked(m_shownPage, current))
        return;
    // Read before Ungroup, while the current object still belongs to the group; afterwards the
    // area of the whole group could no longer be asked for through it.
    const RECT groupRect = layout->GetObjectRect(nullptr, m_shownPage, current);
    layout->Ungroup(m_shownPage, current);
    layout->InvalidateObjectRect(groupRect);
    ClearZoomSteps();
    RaiseChangeCount();
}

void CVexa95View::OnSendObjectToBack()
{
    MoveCurrentObjectToEnd(false);
}

void CVexa95View::OnBringObjectToFront()
{
    MoveCurrentObjectToEnd(true);
}

// No undo snapshot: the order alone changes.
void CVexa95View::MoveCurrentObjectToEnd(bool front)
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || !IsLayoutChangeMode())
        return;
    const int current = layout->GetCurrentObject(m_shownPage);
    // The null test also covers a page with no current object.
    if (layout->GetObject(m_shownPage, current) == nullptr || layout->IsObjectLocked(m_shownPage, current))
        return;
    if (front)
        layout->BringObjectToFront(m_shownPage, current);
    else
        layout->SendObjectToBack(m_shownPage, current);
    // The list order is the drawing order: index 0 lies at the back, the last index in front. With
    // five objects, one brought to the front ends up at index 4, and the current index has to
    // follow it there.
    const int moved = front ? layout->GetObjectCount(m_shownPage) - 1 : 0;
    layout->SetCurrentObject(m_shownPage, moved);
    layout->InvalidateObjectRect(layout->GetObjectRect(nullptr, m_shownPage, moved));
    ClearZoomSteps();
    RaiseChangeCount();
}

void CVexa95View::OnDeleteObjects()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr)
        return;
    std::vector<int> left = viewediting::SelectedObjects(*layout, m_shownPage, true);
    if (left.empty())
        return;
    // One snapshot ahead of the loop covers the whole deletion, however many objects go.
    layout->PushUndo(nullptr);
    int last = -1;
    // Each deletion shifts the indices behind it, so the selection is read anew instead of walking
    // the first list. With objects 0 to 4, and 1 and 3 selected, index 1 goes first; the former 3
    // is then found at 2 and goes next. Three objects remain and last is 2, so the former object 4
    // becomes current. The loop ends only when SelectedObjects comes back empty.
    while (!left.empty()) {
        last = left.front();
        layout->InvalidateObjectRect(layout->GetObjectRect(nullptr, m_shownPage, last));
        layout->DeleteObject(m_shownPage, last);
        left = viewediting::SelectedObjects(*layout, m_shownPage, true);
    }
    // The objects behind the deleted ones moved down: their indices follow the list again.
    layout->SetCurrentPage(layout->GetCurrentPage());
    if (IsLayoutChangeMode()) {
        ClearZoomSteps();
        RaiseChangeCount();
    }
    // The object that took the last deleted one's place becomes current; none when the list ended there.
    layout->SetCurrentObject(m_shownPage, last < layout->GetObjectCount(m_shownPage) ? last : -1);
    layout->InvalidateSelection(m_shownPage, this, 0);
}
