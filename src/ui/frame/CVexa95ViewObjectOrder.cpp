/*
 * Lets the user rearrange the selected objects of the shown page in a dialog, given layout-change
 * mode and at least two of them. Only the dialog's result is read back here; after OK the layout
 * is refreshed to match the new order.
 */
#include "ui/frame/CDispModuleOrderSetDlg.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"

#include <vector>

BOOL CVexa95View::IsObjectOrderEnabled()
{
    CGraphLayout* layout = CurrentLayout();
    if (!IsLayoutChangeMode() || layout == nullptr)
        return FALSE;
    return layout->GetSelectedIndices(m_shownPage, 0, nullptr, 0) > 1 ? TRUE : FALSE;
}

void CVexa95View::OnObjectOrderList()
{
    CGraphLayout* layout = CurrentLayout();
    if (layout == nullptr || !IsLayoutChangeMode())
        return;
    // The size equals the limit passed to GetSelectedIndices, so the list cannot run past the
    // buffer.
    std::vector<int> indices(kObjectOrderLimit);
    const int count = layout->GetSelectedIndices(m_shownPage, kObjectOrderLimit, indices.data(), 1);
    if (count < 2 || layout->IsObjectLocked(m_shownPage, -1))
        return;
    CDispModuleOrderSetDlg dialog(m_shownPage, count, indices.data(), this);
    if (dialog.DoModal() != IDOK)
        return;
    // The moved objects' indexes follow their new places, so that lists and labels name them rightly.
    if (layout->GetCurrentPage() == m_shownPage)
        layout->SetCurrentPage(m_shownPage);
    layout->AttachObjects();
    Invalidate(TRUE);
    ClearZoomSteps();
    RaiseChangeCount();
}
