/*
 * Lists named codes and keeps the code of the row the user takes. The code given at construction
 * preselects its row and is replaced only in OnOK, so after a cancel GetChoice still returns the
 * given one.
 */
#include "drivers/common/CListChoiceDlg.h"

#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <utility>

CListChoiceDlg::CListChoiceDlg(const win::DialogTemplate& form, std::vector<ListChoice> choices, int code,
    WithoutChoice rule, win::CWnd* parent)
    : CDialog(form, parent)
    , m_choices(std::move(choices))
    , m_code(code)
    , m_rule(rule)
{
}

win::DialogTemplate CListChoiceDlg::Form(UINT id, const std::string& caption, const std::string& font)
{
    win::DialogTemplate dialog;
    dialog.id = id;
    dialog.caption = caption;
    dialog.fontName = font;
    dialog.items = {
        { 0, win::ControlKind::Static, "モジュールの選択", win::Cell(0, 0, 1, 2) },
        { IDC_LIST_CHOICE, win::ControlKind::ListBox, "", win::Cell(1, 0, 6, 2) },
        { IDOK, win::ControlKind::PushButton, "OK", win::Cell(7, 0), BS_DEFPUSHBUTTON },
        { IDCANCEL, win::ControlKind::PushButton, "キャンセル", win::Cell(7, 1) },
    };
    return dialog;
}

void CListChoiceDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_LIST_CHOICE, m_list);
}

BOOL CListChoiceDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const ListChoice& choice : m_choices) {
        const int index = m_list.AddString(choice.Text);
        // The step through unsigned keeps a negative code from being sign-extended in a 64-bit
        // item: -1 is stored as 0xFFFFFFFF.
        m_list.SetItemData(index, static_cast<DWORD_PTR>(static_cast<unsigned>(choice.Code)));
        // A code that is not in the list leaves no row selected, the case m_rule decides in OnOK.
        if (choice.Code == m_code)
            m_list.SetCurSel(index);
    }
    return TRUE;
}

void CListChoiceDlg::OnOK()
{
    const int index = m_list.GetCurSel();
    if (index < 0 && m_rule == WithoutChoice::StayOpen)
        return;
    // The row number indexes m_choices directly, so the list box must keep the rows in the order
    // they were added; a sorted list would return the wrong code.
    if (index >= 0)
        m_code = m_choices[static_cast<std::size_t>(index)].Code;
    EndDialog(IDOK);
}

BOOL CListChoiceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LIST_CHOICE && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
