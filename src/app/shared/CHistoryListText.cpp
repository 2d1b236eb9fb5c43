/*
 * Carries the list work that history dialogs hand over: font, clipboard copy, time and line texts,
 * printing. Its functions keep no state between calls. A key message goes through CopyOnCtrlC to
 * CopySelectedRows, which builds the whole text before it touches the clipboard. Print goes
 * through a file on disk, so its steps must stay in order: write, close, print, delete.
 */
#include "app/shared/CHistoryListText.h"

#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "ui/controls/CListCtrlEx.h"
#include "ui/controls/CTextFilePrint.h"
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/painting/CFont.h"
#include "win/system/Clipboard.h"

#include <ctime>

void CHistoryListText::SetListFont(win::CWnd& dialog, CListCtrlEx& list)
{
    LOGFONT font {};
    // A dialog without a font of its own leaves the structure zeroed, and a height of 0 stays 0
    // after the scaling.
    if (win::CFont* own = dialog.GetFont())
        own->GetLogFont(&font);
    // The factor keeps the sign, so a character height of -12 becomes -15; the cast drops
    // fractions towards zero.
    font.lfHeight = static_cast<LONG>(font.lfHeight * 1.25);
    list.SetListFont(font);
}

bool CHistoryListText::CopyOnCtrlC(CListCtrlEx& list, UINT message, WPARAM key)
{
    // GetKeyState is negative while the key is down. 'C' is the virtual key code here, so Shift
    // and Caps Lock make no difference.
    if (message != WM_KEYDOWN || key != 'C' || win::GetKeyState(VK_CONTROL) >= 0)
        return false;
    // The key counts as taken even when no row was selected or the clipboard could not be opened.
    CopySelectedRows(list);
    return true;
}

bool CHistoryListText::CopySelectedRows(CListCtrlEx& list)
{
    std::vector<int> rows;
    list.GetSelectedItems(rows);
    if (list.GetItemCount() == 0 || rows.empty())
        return false;
    std::string text;
    for (int row : rows) {
        for (int column = 0; column < list.GetColumnCount(); ++column) {
            if (column > 0)
                text += '\t';
            text += list.GetItemText(row, column);
        }
        text += "\r\n";
    }
    // Leaving here keeps the selection, so the user can press the keys again.
    if (!win::OpenClipboard())
        return false;
    win::EmptyClipboard();
    win::SetClipboardData(CF_TEXT, text);
    win::CloseClipboard();
    list.SetItemSelected(-1, FALSE);
    return true;
}

std::string CHistoryListText::FormatTime(long long seconds, int milliseconds, bool withMilliseconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local {};
    localtime_r(&time, &local);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y/%m/%d %H:%M:%S", &local);
    return withMilliseconds ? FormatText("%s.%03d", stamp, milliseconds) : std::string(stamp);
}

std::string CHistoryListText::OneLine(const std::string& text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR or LF standing alone is copied unchanged; the length test keeps a CR at the very
        // end from reading past the text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

void CHistoryListText::Print(
    win::CWnd* owner, const std::string& fileName, const std::vector<std::string>& lines, const std::string& title)
{
    const std::string path = GetProgramFolder() + "/" + fileName;
    {
        // The block ends the file object's life before the printer opens the same path.
        win::File file;
        bool written
            = file.Open(path, win::FileAccess::Write, win::FileShare::DenyWrite, win::FileCreation::CreateAlways);
        // After the first failed write the && skips the remaining ones and the failure is kept.
        for (const std::string& line : lines)
            written = written && file.Write(line + "\r\n");
        if (!written) {
            // Closed before the deletion, because Windows may refuse to delete a file that is
            // still open.
            file.Close();
            win::DeleteFile(path);
            ShowMessageBox(owner, FormatText("ファイルのオープンに失敗しました。\n\n%s\n", path.c_str()), "エラー",
                MB_OK | MB_ICONERROR);
            return;
        }
    }
    {
        // The printer object is gone at the end of this block, before its file is deleted.
        CTextFilePrint printer(path, kLinesPerPage, FALSE);
        printer.Print(owner, title);
    }
    if (!win::DeleteFile(path))
        WriteLog("印刷用の一時ファイルを削除できません。(%s)\n", path.c_str());
}
