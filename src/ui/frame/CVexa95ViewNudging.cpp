#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/ViewObjectEditing.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

namespace {

constexpr LONG kStep = 1;
constexpr LONG kCtrlStep = 4;

bool IsArrowKey(UINT key)
{
    return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
}

// With Shift only the right or the bottom edge moves, which resizes.
RECT Nudged(RECT r, UINT key, LONG step, bool edgeOnly)
{
    const LONG dx = key == VK_LEFT ? -step : key == VK_RIGHT ? step : 0;
    const LONG dy = key == VK_UP ? -step : key == VK_DOWN ? step : 0;
    if (!edgeOnly) {
        r.left += dx;
        r.top += dy;
    }
    r.right += dx;
    r.bottom += dy;
    return r;
}

} // namespace

void CVexa95View::OnArrowKey(UINT message, UINT key)
{
    if (!IsArrowKey(key) || !IsLayoutChangeMode())
        return;
    if (message == WM_KEYDOWN) {
        NudgeSelection(key);
        return;
    }
    // A key-up without a series (the key was pressed elsewhere) ends nothing.
    if (message != WM_KEYUP || !m_nudging)
        return;
    m_nudging = FALSE;
    ClearZoomSteps();
    RaiseChangeCount();
}

void CVexa95View::NudgeSelection(UINT key)
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr)
        return;
    if (!m_nudging) {
        layout->PushUndo(nullptr);
        m_nudging = TRUE;
    }
    const LONG step = win::IsKeyDown(VK_CONTROL) ? kCtrlStep : kStep;
    const bool edgeOnly = win::IsKeyDown(VK_SHIFT);
    for (const int index : viewediting::SelectedObjects(*layout, m_shownPage, true)) {
        // A grouped object stands for its group: the group's rectangle moves.
        const RECT before = layout->GetObjectRect(nullptr, m_shownPage, index);
        layout->InvalidateObjectRect(before);
        const RECT after = Nudged(before, key, step, edgeOnly);
        layout->SetObjectRect(m_shownPage, index, after);
        layout->InvalidateObjectRect(after);
    }
}
