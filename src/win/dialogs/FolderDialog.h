#pragma once
// The folder browser.

#include "win/kernel/WinMessages.h"

#include <string>

namespace win {

// TRUE when the user chose a folder; folder is then its path (cp932).
BOOL BrowseForFolder(HWND owner, const std::string& title, const std::string& initialFolder, std::string& folder);

} // namespace win
