/*
 * Gives history dialogs their common behaviour: list style and font, a stored layout, resizing and
 * copying with Ctrl+C. A derived dialog calls PrepareList and LoadLayout while it opens and ends
 * through OnOK or OnCancel here, which save the layout.
 */
#include "app/shared/CHistoryListDlg.h"

#include "app/ListDialogPlacement.h"
#include "app/shared/CHistoryListText.h"
#include "app/shared/CVexa95AppBase.h"
#include "ui/controls/ResizerMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

CHistoryListDlg::CHistoryListDlg(
    const win::DialogTemplate& dialogTemplate, const char* placementSection, win::CWnd* parent)
    : CDialog(dialogTemplate, parent)
    , m_placementSection(placementSection)
{
}

// Needs m_list to be attached to its control already. The new style bits are added to those
// present.
void CHistoryListDlg::PrepareList()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CHistoryListText::SetListFont(*this, m_list);
}

void CHistoryListDlg::LoadLayout()
{
    if (CVexa95AppBase* app = GetApp())
        LoadListDialogPlacement(app->Profile(), m_placementSection, *this, m_list);
}

void CHistoryListDlg::SaveLayout()
{
    if (CVexa95AppBase* app = GetApp())
        SaveListDialogPlacement(app->Profile(), m_placementSection, *this, m_list);
}

void CHistoryListDlg::OnOK()
{
    // Saved before EndDialog, while the window can still be measured.
    SaveLayout();
    EndDialog(IDOK);
}

void CHistoryListDlg::OnCancel()
{
    SaveLayout();
    EndDialog(IDCANCEL);
}

LRESULT CHistoryListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The resizer comes first, then the copy key; the base class gets only what neither has
    // handled.
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    if (CHistoryListText::CopyOnCtrlC(m_list, message, wParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}
