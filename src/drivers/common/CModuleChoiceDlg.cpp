/*
 * Lists a family's modules and keeps the kind of the row the user takes. The derived dialog
 * supplies the template and the id of its list box, which the data exchange and the double-click
 * test both use. The kind changes only when OnOK finds a selected row.
 */
#include "drivers/common/CModuleChoiceDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"

#include <utility>

CModuleChoiceDlg::CModuleChoiceDlg(
    const win::DialogTemplate& dialog, int listId, std::vector<ModuleChoice> choices, int kind, win::CWnd* parent)
    : CDialog(dialog, parent)
    , m_listId(listId)
    , m_choices(std::move(choices))
    , m_kind(kind)
{
}

void CModuleChoiceDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, m_listId, m_list);
}

BOOL CModuleChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const ModuleChoice& choice : m_choices) {
        const int index = m_list.AddString(choice.Text);
        m_list.SetItemData(index, static_cast<DWORD_PTR>(choice.Kind));
        if (choice.Kind == m_kind)
            m_list.SetCurSel(index);
    }
    return TRUE;
}

// Without a chosen item the dialog stays open.
void CModuleChoiceDlg::OnOK()
{
    const int index = m_list.GetCurSel();
    if (index < 0)
        return;
    // The kind is read from the row's item data, not from m_choices by index, so the result does
    // not depend on the order of the rows.
    m_kind = static_cast<int>(m_list.GetItemData(index));
    EndDialog(IDOK);
}

BOOL CModuleChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == m_listId && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
