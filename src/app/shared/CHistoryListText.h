#pragma once
// What the alarm and message history lists share: their font, the copy of
// the selected rows to the clipboard, the time texts and the printout
// through a temporary text file.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

class CListCtrlEx;

namespace win {
class CWnd;
}

class CHistoryListText {
public:
    static constexpr int kLinesPerPage = 58;

    // The dialog's font, 1.25 times as high.
    static void SetListFont(win::CWnd& dialog, CListCtrlEx& list);
    // The selected rows, cells separated by tabs and rows ended by CR LF,
    // replace the clipboard; then nothing stays selected. FALSE when nothing
    // was copied.
    static bool CopySelectedRows(CListCtrlEx& list);
    // Ctrl+C pressed in the dialog copies the selected rows; TRUE when the key was taken.
    static bool CopyOnCtrlC(CListCtrlEx& list, UINT message, WPARAM key);
    // Local time, with the milliseconds when the scan interval is below a second.
    static std::string FormatTime(long long seconds, int milliseconds, bool withMilliseconds);
    // CR LF as one blank.
    static std::string OneLine(const std::string& text);
    // The lines (ended by CR LF) in a temporary file of the program folder,
    // printed as one job and removed; a file that cannot be made is reported.
    static void Print(
        win::CWnd* owner, const std::string& fileName, const std::vector<std::string>& lines, const std::string& title);
};
