#pragma once
// What dialog tests type into the cells of an editable list, as the user does it.

#include "ui/controls/CListCtrlEdit.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"

#include <string>

namespace dialogtest {

// A cell typed into and left with Enter.
inline void TypeIntoCell(CListCtrlEdit& list, int row, int column, const std::string& text)
{
    list.MoveToCell(row, column);
    list.SendMessage(WM_KEYDOWN, VK_F2, 1);
    list.GetCellEdit().SetWindowText(text);
    list.SendMessage(WM_KEYDOWN, VK_RETURN, 1);
}

// A drop-down cell given a text and left, as the list reports it to its dialog.
inline void ChooseInCell(win::CWnd& dialog, CListCtrlEdit& list, int row, int column, const std::string& text)
{
    list.SetCellText(row, column, text);
    dialog.SendMessage(WM_LISTEDIT_VALIDATE, reinterpret_cast<WPARAM>(list.GetSafeHwnd()),
        MAKELPARAM(unsigned(row), unsigned(column)));
}

inline CListCtrlEdit& ListOf(win::CWnd& dialog, int id)
{
    return dynamic_cast<CListCtrlEdit&>(*dialog.GetDlgItem(id));
}

} // namespace dialogtest
