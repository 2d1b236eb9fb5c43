#pragma once
// The open and save file dialog of the setting dialogs.

#include "win/kernel/WinTypes.h"

#include <string>

// path: in the initial file name, out the choice (with OFN_ALLOWMULTISELECT
// every chosen full path, separated by tabs). filter: filterCount pairs of
// description and pattern, each ended by a zero byte. titleId: 61440 "開く"
// or 61441 "名前を付けて保存". initialFolder null: the program folder.
// TRUE when the user pressed OK.
BOOL ShowFileDialog(std::string& path, const char* filter, int filterCount, UINT titleId, DWORD flags, BOOL open,
    const char* initialFolder = nullptr);
