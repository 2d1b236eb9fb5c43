/*
 * Handles the keys of layout editing and the stepwise scaling of objects. OnLayoutKeyDown sends
 * some keys on as commands and carries out the others directly, among them undo and the two zoom
 * steps. ZoomStep keeps a copy of the page for each step on one of two stacks, so that a step in
 * the opposite direction restores the copy instead of scaling back. Other edits must clear these
 * stacks, or a return would overwrite them.
 */
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/ViewObjectEditing.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

namespace {

constexpr UINT kPropertiesCommand = 32837;
constexpr UINT kPasteCommand = 32839;
// Ctrl+A selects everything inside this square.
constexpr RECT kEverywhere { -10000, -10000, 10000, 10000 };

// The objects a zoom step scales: every one while fewer than two are
// selected, else the selection with the members of selected groups.
void ScaleObjects(CDisplayObjectPageInfo& page, double factor)
{
    const bool everything = page.GetSelectedCount() < 2;
    for (int index = 0; index < page.GetObjectCount(); ++index) {
        if (everything || page.IsObjectSelected(index))
            page.GetObject(index)->Zoom(factor);
    }
    // The cached group rectangles are computed afresh from the scaled members.
    for (int index = 0; index < page.GetObjectCount(); ++index) {
        if (page.IsGrouped(index))
            page.GetObject(index)->GroupRect = RECT {};
    }
    // A pass of its own, begun only when all cached rectangles are empty, so that none from before
    // the scaling enters a computation.
    for (int index = 0; index < page.GetObjectCount(); ++index) {
        if (page.IsGrouped(index))
            page.ComputeGroupRect(nullptr, index);
    }
}

} // namespace

// Returns TRUE when the key was used up. Keys are sorted by modifier: first those without Ctrl,
// then Ctrl with Shift, then Ctrl alone.
BOOL CVexa95View::OnLayoutKeyDown(win::MSG* msg)
{
    CGraphLayout* layout = CurrentLayout();
    if (msg == nullptr || msg->message != WM_KEYDOWN || layout == nullptr)
        return FALSE;
    const UINT key = UINT(msg->wParam);
    if (!win::IsKeyDown(VK_CONTROL)) {
        switch (key) {
        case VK_DELETE:
            SendMessage(WM_COMMAND, kDeleteObjectsCommand, 0);
            return TRUE;
        case VK_RETURN:
            SendMessage(WM_COMMAND, kPropertiesCommand, 0);
            return TRUE;
        case VK_TAB:
            layout->SetCurrentObject(m_shownPage, layout->GetCurrentObject(m_shownPage));
            layout->InvalidateSelection(m_shownPage, this, 0);
            return TRUE;
        default:
            return FALSE;
        }
    }
    // Handled before the letters, so Ctrl+Shift+Z does not undo. VK_OEM_4 and VK_OEM_6 are the [
    // and ] keys of a US keyboard.
    if (win::IsKeyDown(VK_SHIFT)) {
        if (key == VK_OEM_4)
            ShrinkStep();
        else if (key == VK_OEM_6)
            EnlargeStep();
        return key == VK_OEM_4 || key == VK_OEM_6 ? TRUE : FALSE;
    }
    switch (key) {
    case 'A':
        layout->SelectInRect(m_shownPage, kEverywhere);
        Invalidate(TRUE);
        return TRUE;
    case 'C':
        layout->CopyObjectsToClipboard();
        return TRUE;
    case 'V':
        SendMessage(WM_COMMAND, kPasteCommand, 0);
        return TRUE;
    case 'Z':
        if (!layout->UndoList.empty()) {
            // Remembered across Undo, which exchanges the page contents, and set again afterwards.
            const int current = layout->GetCurrentObject(m_shownPage);
            layout->Undo();
            layout->SetCurrentObject(m_shownPage, current);
            ClearZoomSteps();
            LowerChangeCount();
            Invalidate(TRUE);
            ShowPageChildWindows(TRUE, FALSE);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

void CVexa95View::ShrinkStep()
{
    ZoomStep(m_shrinkSteps, m_enlargeSteps, kShrinkFactor);
}

void CVexa95View::EnlargeStep()
{
    ZoomStep(m_enlargeSteps, m_shrinkSteps, kEnlargeFactor);
}

// A copy is pushed only while the opposite stack is empty, so at most one of the two holds copies.
// After two shrink steps, the first two enlarge steps bring back the two copies, newest first;
// only a third one scales by the enlarge factor.
void CVexa95View::ZoomStep(
    std::vector<CDisplayObjectPageInfo>& own, std::vector<CDisplayObjectPageInfo>& opposite, double factor)
{
    CGraphLayout* layout = CurrentLayout();
    CDisplayObjectPageInfo* page = layout != nullptr ? layout->GetPage(m_shownPage) : nullptr;
    if (page == nullptr)
        return;
    // Stands before the branch, so a return to a copy can be undone just like a scaling.
    layout->PushUndo(nullptr);
    if (!opposite.empty()) {
        ReturnFromZoomStep(*layout, *page, opposite);
        return;
    }
    own.push_back(*page);
    ScaleObjects(*page, factor);
    layout->AttachObjects();
    Invalidate(TRUE);
    RaiseChangeCount();
}

// Scaling there and back would not meet the same pixels: the copy taken before
// the opposite step comes back, with the selection of now.
void CVexa95View::ReturnFromZoomStep(
    CGraphLayout& layout, CDisplayObjectPageInfo& page, std::vector<CDisplayObjectPageInfo>& opposite)
{
    ShowPageChildWindows(FALSE, FALSE);
    // Must be read before the objects are cleared. The indices still fit the restored copy as long
    // as edits that add, remove or reorder objects clear the zoom steps.
    const std::vector<int> selected = viewediting::SelectedObjects(layout, m_shownPage, false);
    page.ClearObjects();
    page = std::move(opposite.back());
    opposite.pop_back();
    layout.SelectObjects(m_shownPage, int(selected.size()), selected.data(), FALSE);
    layout.AttachObjects();
    ShowPageChildWindows(TRUE, FALSE);
    Invalidate(TRUE);
    // Takes back the raise made by the step that is now reversed.
    LowerChangeCount();
}
