// Blocks of CListCtrlEdit's cells exchanged with the clipboard as text:
// cells separated by tabs, rows by CR LF.
#include "ui/controls/CListCtrlEdit.h"

#include "core/TextUtility.h"
#include "win/frame/CMenu.h"
#include "win/kernel/MouseMessages.h"
#include "win/system/Clipboard.h"

namespace {

// Only the end of the text is trimmed, so "ab \t\r\n" becomes "ab" while leading and inner blanks
// stay. Text made of blanks alone is emptied.
void RemoveTrailingSpace(std::string& text)
{
    const std::size_t end = text.find_last_not_of(" \t\r\n\v\f");
    text.erase(end == std::string::npos ? 0 : end + 1);
}

} // namespace

// Builds one text from the marked cells, or from the current cell when the marks yield nothing,
// and puts it on the clipboard. Once the clipboard has been opened no path returns early, so it is
// closed again in each case. A cut clears cells through SetCellText and does not ask Validate,
// unlike a paste.
void CListCtrlEdit::CopyCells(bool cut)
{
    if (m_column < 0 || !win::OpenClipboard())
        return;
    std::string text;
    for (int row = 0; row < GetItemCount(); ++row) {
        std::string line;
        bool marked = false;
        for (int column = 0; column <= m_lastColumn; ++column) {
            if (!IsCellSelected(row, column))
                continue;
            marked = true;
            line += GetItemText(row, column);
            if (cut)
                SetCellText(row, column, "");
            // With columns 1 and 2 of 0 to 3 marked, the line is first "a\tb\t", and the trimming
            // below takes off the last tab. Empty cells at the end of a row lose their tabs in the
            // same way.
            if (column != m_lastColumn)
                line += '\t';
        }
        // Only this row's trailing blanks go, so an empty row stays a line of its own.
        RemoveTrailingSpace(line);
        text += line;
        if (marked)
            text += "\r\n";
    }
    // A final line break only when the block reaches the last row.
    bool lastRowMarked = false;
    for (int column = 0; column <= m_lastColumn; ++column)
        lastRowMarked = lastRowMarked || IsCellSelected(GetItemCount() - 1, column);
    // With rows 0 and 1 of five marked, "a\r\nb\r\n" becomes "a\r\nb".
    if (!lastRowMarked && text.ends_with("\r\n"))
        text.erase(text.size() - 2);
    // Also reached when one marked row, not the last, held only empty cells, since its line break
    // has just been removed.
    if (text.empty() && m_row >= 0) {
        text = GetItemText(m_row, m_column);
        if (cut)
            SetCellText(m_row, m_column, "");
    }
    win::EmptyClipboard();
    if (!text.empty())
        win::SetClipboardData(CF_TEXT, text);
    win::CloseClipboard();
}

// Writes the block rightwards and down from the current cell. At cell (3, 1) the text "a\tb\r\nc"
// fills (3, 1), (3, 2) and (4, 1). What passes the last row or column is dropped, and no rows are
// added.
void CListCtrlEdit::PasteCells()
{
    if (m_row < 0 || !win::IsClipboardFormatAvailable(CF_TEXT) || !win::OpenClipboard())
        return;
    std::string text;
    const BOOL got = win::GetClipboardData(CF_TEXT, text);
    // Closed before any cell is written, so the parent does not answer validation messages while
    // this list holds the clipboard open.
    win::CloseClipboard();
    if (!got)
        return;
    std::vector<std::string> lines;
    // Splitting at LF leaves the CR on the last field of each line; RemoveTrailingSpace takes it
    // off below.
    SplitFields(text, "\n", lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int row = m_row + static_cast<int>(i);
        if (row >= GetItemCount())
            break;
        std::vector<std::string> fields;
        SplitFields(lines[i], "\t", fields);
        for (std::size_t j = 0; j < fields.size(); ++j) {
            const int column = m_column + static_cast<int>(j);
            if (column > m_lastColumn)
                break;
            // A read-only column still uses up its field, so the fields after it stay in line with
            // their columns.
            if (!IsCellEditable(column))
                continue;
            const std::string previous = GetItemText(row, column);
            std::string field = fields[j];
            RemoveTrailingSpace(field);
            SetCellText(row, column, field);
            // The parent is asked after the new text is in the cell. A refusal puts back this cell
            // alone, and the paste goes on with the next.
            if (Validate(row, column) != 0)
                RestoreCell(row, column, previous);
        }
    }
}

void CListCtrlEdit::ShowContextMenu(win::CWnd* window, int x, int y)
{
    if (!m_ownMenu) {
        if (win::CWnd* parent = GetParent())
            parent->SendMessage(WM_CONTEXTMENU,
                reinterpret_cast<WPARAM>(window != nullptr ? window->GetSafeHwnd() : nullptr),
                MAKELPARAM(unsigned(x), unsigned(y)));
        return;
    }
    // WindowProc handles WM_COMMAND only while editing is enabled, so a choice from this menu
    // would otherwise have no effect.
    if (!m_editingEnabled)
        return;
    win::CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kCopyCommand, "コピー");
    menu.AppendMenu(MF_STRING, kCutCommand, "切り取り");
    menu.AppendMenu(
        MF_STRING | (win::IsClipboardFormatAvailable(CF_TEXT) ? MF_ENABLED : MF_GRAYED), kPasteCommand, "貼り付け");
    // This list owns the menu, so the chosen command returns to it as WM_COMMAND and reaches
    // OnCommand.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, this);
}

void CListCtrlEdit::OnCommand(UINT id)
{
    if (id == kCopyCommand)
        CopyCells(false);
    else if (id == kCutCommand)
        CopyCells(true);
    else if (id == kPasteCommand)
        PasteCells();
}
