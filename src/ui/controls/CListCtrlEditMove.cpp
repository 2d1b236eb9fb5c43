// Moving the current cell of CListCtrlEdit, opening its editors, and the
// keys, characters, mouse and focus that drive them.
#include "ui/controls/CListCtrlEdit.h"

#include "win/kernel/EditorMessages.h"
#include "win/kernel/FocusMessages.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/TextMessages.h"
#include "win/kernel/WindowPositions.h"

#include <algorithm>

namespace {

// Shared by every editable list of the program, as typing goes to one list at a time.
std::string g_typeAhead;

// The high bit of the key state means the key is down, which makes the signed value negative.
bool ShiftHeld()
{
    return win::GetKeyState(VK_SHIFT) < 0;
}

} // namespace

// Editability depends on the column alone, so forward and backward searches are settled in the
// starting row, which is looked at even if it lies outside the table. Down and up keep the row
// while the column is editable; otherwise they go on to the next editable column, at its first or
// last row. From (4, 1) with column 1 read-only and 2 editable, down gives (0, 2). When nothing is
// found, row and column stay as they were.
bool CListCtrlEdit::FindEditableCell(int& row, int& column, int direction) const
{
    const int rows = GetItemCount();
    switch (direction) {
    case 0:
        for (int r = row; r == row || r < rows; ++r) {
            for (int c = column; c <= m_lastColumn; ++c) {
                if (IsCellEditable(c)) {
                    row = r;
                    column = c;
                    return true;
                }
            }
        }
        return false;
    case 1:
        for (int r = row; r == row || r >= 0; --r) {
            for (int c = column; c >= 0; --c) {
                if (IsCellEditable(c)) {
                    row = r;
                    column = c;
                    return true;
                }
            }
        }
        return false;
    case 2:
        for (int c = column; c <= m_lastColumn; ++c) {
            if (IsCellEditable(c) && (c != column || row < rows)) {
                row = c == column ? row : 0;
                column = c;
                return true;
            }
        }
        return false;
    case 3:
        for (int c = column; c >= 0; --c) {
            if (IsCellEditable(c) && (c != column || row >= 0)) {
                row = c == column ? row : rows - 1;
                column = c;
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

// Sent rather than posted, because the callers act on the answer: zero accepts the cell, anything
// else refuses it. Row and column share lParam, so each has to fit in 16 bits. Without a parent
// every cell is accepted.
LRESULT CListCtrlEdit::Validate(int row, int column)
{
    win::CWnd* parent = GetParent();
    if (parent == nullptr)
        return 0;
    return parent->SendMessage(
        WM_LISTEDIT_VALIDATE, reinterpret_cast<WPARAM>(GetSafeHwnd()), MAKELPARAM(unsigned(row), unsigned(column)));
}

// Puts the text back into the cell and into both editors, whichever is in use, so that an editor
// left open does not write the refused text again. A text missing from the drop-down list selects
// its first entry.
void CListCtrlEdit::RestoreCell(int row, int column, const std::string& text)
{
    SetCellText(row, column, text);
    if (m_edit.GetSafeHwnd() != nullptr)
        m_edit.SetWindowText(text);
    if (m_combo.GetSafeHwnd() != nullptr) {
        const int found = m_combo.FindStringExact(-1, text);
        m_combo.SetCurSel(found < 0 ? 0 : found);
    }
}

// Leaves the editing flags alone; MoveToCell clears them once the move is complete.
void CListCtrlEdit::HideEditors()
{
    m_edit.SetWindowText("");
    m_edit.ShowWindow(SW_HIDE);
    m_combo.SetCurSel(-1);
    m_combo.ShowWindow(SW_HIDE);
}

// The drop-down box of this system has no edit part, so only the edit's existence decides.
void CListCtrlEdit::MoveToCell(int row, int column)
{
    if (m_edit.GetSafeHwnd() == nullptr)
        return;
    int targetRow = row;
    int targetColumn = column;
    // If no column from here to the right is editable, the target stays the cell that was asked
    // for.
    FindEditableCell(targetRow, targetColumn, 0);
    if (m_row < 0) {
        Invalidate();
    } else {
        // Taken before the commit, so that a refusal can bring it back.
        const std::string previous = GetItemText(m_row, m_column);
        // The editing flags tell which editor holds the user's text. With neither set the cell is
        // not rewritten, but it is still validated.
        if (m_combo.IsEditing())
            SetCellText(m_row, m_column, m_combo.GetWindowText());
        else if (m_edit.IsEditing())
            SetCellText(m_row, m_column, m_edit.GetWindowText());
        // A refusal cancels the move: the current cell and the editing flags stay as they are and
        // the editor remains open. Callers cannot assume that the current cell has changed.
        if (Validate(m_row, m_column) != 0) {
            RestoreCell(m_row, m_column, previous);
            return;
        }
        HideEditors();
        InvalidateCell(m_row, m_column);
        InvalidateCell(targetRow, targetColumn);
    }
    m_row = targetRow;
    m_column = targetColumn;
    m_edit.SetEditing(false);
    m_combo.SetEditing(false);
    // Sent last, so a parent that asks for the current cell while handling it gets the new one.
    if (win::CWnd* parent = GetParent())
        parent->SendMessage(WM_LISTEDIT_CELLCHANGED, reinterpret_cast<WPARAM>(GetSafeHwnd()),
            MAKELPARAM(unsigned(m_row), unsigned(m_column)));
}

// Opens the drop-down box for a choice column and the text edit for others, filled from the cell.
// The cell itself is not written here; that happens when MoveToCell, OnKillFocus or OnComboCommand
// commits.
void CListCtrlEdit::BeginEdit()
{
    RECT cell;
    // A cell whose top lies above the client area gets no editor.
    if (m_column < 0 || GetHeaderCtrl() == nullptr || !GetCellRect(m_row, m_column, cell) || cell.top < 0)
        return;
    if (m_blockSelecting)
        ClearCellSelection();
    const std::string text = GetItemText(m_row, m_column);
    if (ColumnFormat(m_column) & kChoiceColumn) {
        std::vector<std::string> items;
        GetComboItems(m_column, items);
        // One box serves all choice columns, so its entries are replaced at each opening.
        m_combo.ResetContent();
        for (const std::string& item : items)
            m_combo.AddString(item);
        // A combo box's height includes its dropped list: a cell 20 high gives a box 320 high.
        m_combo.MoveWindow(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top + kDropDownExtra);
        const int found = m_combo.FindStringExact(-1, text);
        // An empty cell opens with nothing selected, while a text that is not in the list opens on
        // the first entry.
        m_combo.SetCurSel(text.empty() ? -1 : found < 0 ? 0 : found);
        m_combo.ShowWindow(SW_SHOW);
        m_combo.SetFocus();
        m_combo.ShowDropDown(TRUE);
        // From here on OnComboCommand writes the box's text into the cell when the list closes or
        // the box loses the focus.
        m_combo.SetEditing(true);
        return;
    }
    m_edit.MoveWindow(cell);
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetWindowText(text);
    const int end = static_cast<int>(m_edit.GetWindowTextLength());
    // Puts the caret behind the existing text, with nothing selected.
    m_edit.SetSel(end, end);
    m_edit.SetFocus();
    m_edit.SetEditing(true);
}

// Works out the target in row and column and scrolls vertically where needed, but leaves the move
// itself to OnKeyDown. It returns true for a move key even at the table's edge, where the cell
// stays the same, and false for other keys.
bool CListCtrlEdit::MoveByKey(WPARAM key, int& row, int& column)
{
    const int rows = GetItemCount();
    RECT client;
    GetClientRect(&client);
    RECT rect;
    switch (key) {
    case VK_RETURN:
    case VK_RIGHT:
        // With columns 1 and 3 editable and 3 the last, repeated presses go from (2, 1) to (2, 3)
        // and then to (3, 1).
        for (int c = column + 1; c <= m_lastColumn; ++c) {
            if (IsCellEditable(c)) {
                column = c;
                return true;
            }
        }
        if (row + 1 < rows) {
            ++row;
            column = 0;
            FindEditableCell(row, column, 0);
            if (GetCellRect(row, column, rect) && rect.bottom > client.bottom)
                Scroll(SIZE { 0, rect.bottom - rect.top });
        } else {
            // On the last row there is nowhere to go on to, so the search runs back from the end
            // to the last editable column.
            column = m_lastColumn;
            FindEditableCell(row, column, 1);
        }
        return true;
    case VK_LEFT:
        for (int c = column - 1; c >= 0; --c) {
            if (IsCellEditable(c)) {
                column = c;
                return true;
            }
        }
        if (row > 0) {
            --row;
            column = m_lastColumn;
            FindEditableCell(row, column, 1);
            // Scrolls by one row height, as the move went up by one row.
            if (GetCellRect(row, column, rect) && rect.top <= client.top)
                Scroll(SIZE { 0, -(rect.bottom - rect.top) });
        }
        return true;
    case VK_DOWN:
        if (row + 1 < rows) {
            ++row;
            FindEditableCell(row, column, 2);
            if (GetCellRect(row, column, rect) && rect.bottom > client.bottom)
                Scroll(SIZE { 0, rect.bottom - rect.top });
        }
        return true;
    case VK_UP:
        if (row > 0) {
            --row;
            FindEditableCell(row, column, 3);
            if (GetCellRect(row, column, rect) && rect.top <= client.top)
                Scroll(SIZE { 0, -(rect.bottom - rect.top) });
        }
        return true;
    default:
        return false;
    }
}

// The current cell is the fixed corner and m_extent the moving one, with the column in x and the
// row in y. From (2, 1), two presses of Shift+Down move the extent to row 3 and then 4, marking
// rows 2 to 4. The moving corner stops at the table's edges.
void CListCtrlEdit::ExtendBlockByKey(WPARAM key)
{
    // An extent of 0, 0 counts as not set, and the block then grows from the current cell.
    const bool fromExtent = m_blockSelecting && (m_extent.x != 0 || m_extent.y != 0);
    int row = fromExtent ? m_extent.y : m_row;
    int column = fromExtent ? m_extent.x : m_column;
    m_blockSelecting = true;
    if (key == VK_UP)
        row = std::max(row - 1, 0);
    else if (key == VK_DOWN)
        row = std::min(row + 1, GetItemCount() - 1);
    else if (key == VK_LEFT)
        column = std::max(column - 1, 0);
    else
        column = std::min(column + 1, m_lastColumn);
    m_extent = POINT { column, row };
    MarkBlock(m_row, m_column, row, column);
    for (int r = m_row; r <= row; ++r)
        SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Invalidate();
}

// Drops what was typed in the text edit: it reaches the cell only through a commit, and emptying
// the editors and clearing their flags prevents that. The key then goes to the base list and to
// the parent as well.
void CListCtrlEdit::OnEscape(WPARAM key, LPARAM flags)
{
    if (m_edit.GetSafeHwnd() != nullptr) {
        m_edit.SetWindowText("");
        m_edit.ShowWindow(SW_HIDE);
    }
    if (m_combo.GetSafeHwnd() != nullptr) {
        m_combo.SetCurSel(-1);
        m_combo.ShowWindow(SW_HIDE);
    }
    // The emptied editors must not be written into the cell by the next move.
    m_edit.SetEditing(false);
    m_combo.SetEditing(false);
    // The current cell is kept unless its column is read-only.
    if (!IsCellEditable(m_column)) {
        m_row = -1;
        m_column = -1;
    }
    ClearCellSelection();
    CListCtrl::WindowProc(WM_KEYDOWN, key, flags);
    if (win::CWnd* parent = GetParent())
        parent->PostMessage(WM_KEYDOWN, key, flags);
}

// Scrolls sideways only; MoveByKey has already dealt with the rows. With a client width of 300, a
// cell from 280 to 360 scrolls by 60, and one starting at -40 scrolls by -40.
void CListCtrlEdit::ScrollIntoView(int row, int column)
{
    RECT cell;
    RECT client;
    GetClientRect(&client);
    if (!GetCellRect(row, column, cell))
        return;
    // A cell wider than the window that already starts at the left edge is left there.
    if (cell.right > client.right && cell.left != 0)
        Scroll(SIZE { cell.right - client.right, 0 });
    else if (cell.left < 0)
        Scroll(SIZE { cell.left, 0 });
}

LRESULT CListCtrlEdit::OnKeyDown(WPARAM key, LPARAM flags)
{
    // Without a current cell, the key acts from the first editable one. It is set directly, so the
    // parent gets no message for this step.
    if (m_column < 0) {
        int row = 0;
        int column = 0;
        if (FindEditableCell(row, column, 0)) {
            m_row = row;
            m_column = column;
        }
    }
    const bool arrow = key == VK_UP || key == VK_DOWN || key == VK_LEFT || key == VK_RIGHT;
    // Tested before the plain moves, because extending a block must leave the current cell where
    // it is.
    if (arrow && ShiftHeld()) {
        ExtendBlockByKey(key);
        return 0;
    }
    int row = m_row;
    int column = m_column;
    switch (key) {
    case VK_TAB:
        // WM_NEXTDLGCTL with lParam 0 takes 1 as the previous control and 0 as the next.
        if (win::CWnd* parent = GetParent())
            parent->SendMessage(WM_NEXTDLGCTL, ShiftHeld() ? 1 : 0, 0);
        return 0;
    case VK_F2:
        BeginEdit();
        return 0;
    case VK_ESCAPE:
        OnEscape(key, flags);
        return 0;
    case VK_DELETE:
        SetCellText(m_row, m_column, "");
        // The marks are walked by their own sizes, as the rows of marks need not match the table.
        for (int r = 0; r < static_cast<int>(m_marks.rows.size()); ++r) {
            for (int c = 0; c < static_cast<int>(m_marks.rows[std::size_t(r)].size()); ++c) {
                if (m_marks.rows[std::size_t(r)][std::size_t(c)])
                    SetCellText(r, c, "");
            }
        }
        break;
    default:
        // A key that moves nothing is passed to both the parent and the base list.
        if (!MoveByKey(key, row, column)) {
            if (win::CWnd* parent = GetParent())
                parent->PostMessage(WM_KEYDOWN, key, flags);
            return CListCtrl::WindowProc(WM_KEYDOWN, key, flags);
        }
        break;
    }
    ScrollIntoView(row, column);
    // Index -1 addresses every row, so the old row selection is gone before the new row is
    // selected.
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (m_blockSelecting)
        ClearCellSelection();
    else if (row >= 0)
        SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus();
    // Also called when the cell is unchanged, as after Delete, so the current cell is validated
    // then too.
    MoveToCell(row, column);
    return 0;
}

LRESULT CListCtrlEdit::OnChar(WPARAM key, LPARAM flags)
{
    if (m_column < 0)
        return 0;
    // OnKeyDown has already acted on these keys, so their characters must not start an edit.
    if (key == VK_RETURN || key == VK_ESCAPE || key == VK_TAB)
        return CListCtrl::WindowProc(WM_CHAR, key, flags);
    FindEditableCell(m_row, m_column, 0);
    switch (key) {
    // Ctrl+C, Ctrl+X and Ctrl+V arrive as the control characters 3, 24 and 22.
    case 3:
        CopyCells(false);
        return 0;
    case 24:
        CopyCells(true);
        return 0;
    case 22:
        PasteCells();
        return 0;
    default:
        break;
    }
    if (m_blockSelecting)
        ClearCellSelection();
    const char typed = static_cast<char>(key);
    // Characters can still reach the list after an editor has opened. They are gathered in
    // g_typeAhead and the whole text is set again: "7" and then "5" gives "75".
    if (m_edit.IsEditing() || m_combo.IsEditing()) {
        if (g_typeAhead.size() < kTypeAheadMax)
            g_typeAhead += typed;
        m_edit.SetWindowText(g_typeAhead);
        const int found = m_combo.FindStringExact(-1, g_typeAhead);
        m_combo.SetCurSel(found < 0 ? 0 : found);
        return 0;
    }
    RECT cell;
    if (!GetCellRect(m_row, m_column, cell) || cell.top < 0)
        return 0;
    // Typing on a cell starts from the typed character, where BeginEdit starts from the cell's
    // text. The old text stays in the cell until the commit.
    g_typeAhead.assign(1, typed);
    m_edit.MoveWindow(cell);
    m_edit.ShowWindow(SW_SHOW);
    m_edit.SetWindowText(g_typeAhead);
    m_edit.SetSel(1, 1);
    m_edit.SetFocus();
    m_edit.SetEditing(true);
    return 0;
}

// Shift with a current cell marks the block from there to the hit cell; a press without Shift ends
// an existing block. Either way the hit cell becomes the start of a possible drag.
void CListCtrlEdit::OnLeftButtonDown(WPARAM keys, POINT point)
{
    const auto [row, column] = CellFromPoint(point);
    const bool shift = (keys & MK_SHIFT) != 0;
    if (shift && !m_blockSelecting && m_row >= 0 && m_column >= 0) {
        m_blockSelecting = true;
        MarkBlock(m_row, m_column, row, column);
        Invalidate();
    } else if (!shift && m_blockSelecting) {
        ClearCellSelection();
    }
    // A press outside the cells stores -1, which makes OnMouseMove ignore the drag.
    m_anchor = POINT { column, row };
    m_lastDrag = m_anchor;
}

// The drop-down box of this system has no edit part, so a move is never ignored for its focus.
void CListCtrlEdit::OnMouseMove(WPARAM keys, POINT point)
{
    if (m_anchor.x < 0 || m_anchor.y < 0 || !(keys & MK_LBUTTON))
        return;
    const auto [row, column] = CellFromPoint(point);
    // Moves within the cell last handled are skipped, so the block is rebuilt only when the
    // pointer enters another cell.
    if (row < 0 || column < 0 || (row == m_lastDrag.y && column == m_lastDrag.x))
        return;
    const win::CWnd* focus = GetFocus();
    // While the drop-down box is in use, a drag closes it and moves the current cell, which
    // commits the choice, instead of marking a block.
    if (focus != this && focus != &m_edit && m_combo.IsEditing()) {
        if (m_combo.GetDroppedState())
            m_combo.ShowDropDown(FALSE);
        SetFocus();
        MoveToCell(row, column);
        m_lastDrag = POINT { column, row };
        return;
    }
    m_blockSelecting = true;
    // The block starts at the cell where the button went down, which need not be the current cell.
    MarkBlock(m_anchor.y, m_anchor.x, row, column);
    Invalidate();
    m_lastDrag = POINT { column, row };
}

// A press on the cell that is already current opens its editor; a press elsewhere only moves
// there.
void CListCtrlEdit::OnClick(POINT point)
{
    auto [row, column] = CellFromPoint(point);
    if (row == m_row && column == m_column && row >= 0) {
        BeginEdit();
        return;
    }
    MoveToEditableHit(point);
}

void CListCtrlEdit::MoveToEditableHit(POINT point)
{
    auto [row, column] = CellFromPoint(point);
    // A hit in a read-only column counts as a hit on column 0, and has no effect if that is
    // read-only too.
    if (column >= 0 && !IsCellEditable(column))
        column = 0;
    if (row >= 0 && row < GetItemCount() && IsCellEditable(column))
        MoveToCell(row, column);
}

// The list and its two editors count as one, so focus passing between them neither commits nor
// resets the current cell.
bool CListCtrlEdit::IsOwnWindow(const win::CWnd* wnd) const
{
    return wnd == this || (wnd != nullptr && (wnd == &m_edit || wnd == &m_combo));
}

void CListCtrlEdit::OnSetFocus(win::HWND previous)
{
    if (IsOwnWindow(win::CWnd::FromHandle(previous)) && previous != nullptr)
        return;
    // Focus from outside starts at the top left. If column 0 is read-only, the search in
    // MoveToCell goes on to column 1.
    if (IsCellEditable(0) || IsCellEditable(1))
        MoveToCell(0, 0);
}

// Commits when the focus leaves the list and its editors. Unlike MoveToCell, it gives up the
// current cell even after a refusal, once the old text is back.
void CListCtrlEdit::OnKillFocus()
{
    if (IsOwnWindow(GetFocus()) || m_row < 0 || m_column < 0)
        return;
    const std::string previous = GetItemText(m_row, m_column);
    const std::string text = m_combo.IsEditing() ? m_combo.GetWindowText() : m_edit.GetWindowText();
    // With no editor open the edit's text is empty, and writing it would wipe the cell.
    if (!text.empty())
        SetCellText(m_row, m_column, text);
    if (Validate(m_row, m_column) != 0)
        RestoreCell(m_row, m_column, previous);
    m_edit.ShowWindow(SW_HIDE);
    m_combo.ShowWindow(SW_HIDE);
    ClearCellSelection();
    m_row = -1;
    m_column = -1;
    m_edit.SetEditing(false);
    m_combo.SetEditing(false);
}

// The editors would stay where the cell was; after the scroll the move commits what was typed.
void CListCtrlEdit::OnScrollNotice(UINT code)
{
    if (code == LVN_BEGINSCROLL) {
        m_edit.ShowWindow(SW_HIDE);
        m_combo.ShowWindow(SW_HIDE);
    } else if (code == LVN_ENDSCROLL) {
        // The target is the current cell itself, so this commits and validates without going
        // anywhere.
        MoveToCell(m_row, m_column);
    }
}

void CListCtrlEdit::OnComboCommand(UINT code)
{
    if (m_row < 0 || m_column < 0)
        return;
    if (code == CBN_SELCHANGE) {
        const std::string previous = GetItemText(m_row, m_column);
        if (Validate(m_row, m_column) != 0)
            RestoreCell(m_row, m_column, previous);
    } else if (code == CBN_CLOSEUP && m_combo.IsEditing()) {
        // Closing with nothing selected leaves the cell alone. A choice is written without asking
        // the parent here; validation follows when the cell is left.
        const int selected = m_combo.GetCurSel();
        if (selected >= 0)
            SetCellText(m_row, m_column, m_combo.GetLBText(selected));
    } else if (code == CBN_KILLFOCUS && m_combo.IsEditing()) {
        SetCellText(m_row, m_column, m_combo.GetWindowText());
        m_combo.ShowWindow(SW_HIDE);
    }
}

LRESULT CListCtrlEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    switch (message) {
    case WM_REFLECT_BASE + WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<win::MEASUREITEMSTRUCT*>(lParam));
        return TRUE;
    // Makes a dialog pass Tab, Enter, Escape and the arrows on to OnKeyDown instead of using them
    // itself.
    case WM_GETDLGCODE:
        return DLGC_WANTALLKEYS;
    case WM_SETFONT: {
        // The base list must have the new font before the rows are measured again.
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        MeasureRowsAgain();
        return result;
    }
    default:
        break;
    }
    // With editing off, this is an ordinary list apart from its drawing, measuring and context
    // menu.
    if (!m_editingEnabled) {
        if (message == WM_CONTEXTMENU) {
            ShowContextMenu(this, point.x, point.y);
            return 0;
        }
        return CListCtrl::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_KEYDOWN:
        return OnKeyDown(wParam, lParam);
    case WM_CHAR:
        return OnChar(wParam, lParam);
    case WM_LBUTTONDOWN: {
        OnLeftButtonDown(wParam, point);
        const LRESULT result = CListCtrl::WindowProc(message, wParam, lParam);
        // Runs after the base list has handled the press, as that takes the focus and would draw
        // it away from an editor just opened. With Shift the press has only marked a block, so the
        // current cell stays.
        if (!(wParam & MK_SHIFT))
            OnClick(point);
        return result;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(wParam, point);
        break;
    case WM_LBUTTONDBLCLK:
        if (win::CWnd* parent = GetParent())
            parent->SendMessage(message, wParam, lParam);
        BeginEdit();
        return 0;
    case WM_RBUTTONDOWN:
        // Moves first, so that the context menu's commands work on the cell under the pointer.
        MoveToEditableHit(point);
        break;
    case WM_CONTEXTMENU:
        ShowContextMenu(this, point.x, point.y);
        return 0;
    case WM_SETFOCUS:
        CListCtrl::WindowProc(message, wParam, lParam);
        OnSetFocus(reinterpret_cast<win::HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        CListCtrl::WindowProc(message, wParam, lParam);
        OnKillFocus();
        return 0;
    case WM_IME_STARTCOMPOSITION:
        // Composition replaces the cell's text just as typing does, so the editor is opened and
        // then emptied.
        if (!m_edit.IsEditing()) {
            BeginEdit();
            m_edit.SetWindowText("");
            m_combo.SetCurSel(-1);
        }
        break;
    case WM_REFLECT_BASE + WM_NOTIFY:
        OnScrollNotice(reinterpret_cast<const win::NMHDR*>(lParam)->code);
        return 0;
    case WM_COMMAND:
        // The box's notifications and the menu's commands both arrive as WM_COMMAND, and the low
        // word tells them apart.
        if (LOWORD(wParam) == CComboBoxLsctr::kControlId) {
            OnComboCommand(HIWORD(wParam));
            return 0;
        }
        OnCommand(LOWORD(wParam));
        return 0;
    default:
        break;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}
