#pragma once
// Message boxes: an icon (MB_ICON*), a button set (MB_OK, MB_OKCANCEL,
// MB_YESNO, MB_YESNOCANCEL) and the pressed button's result (IDOK ...).


#include "win/kernel/DialogResults.h"
#include "win/kernel/WinHandles.h"

#include <string>

namespace win {

// text and caption are cp932; an empty caption shows "エラー", as the platform does.
int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type = MB_OK);
// With the application's name as the caption.
int AfxMessageBox(const std::string& text, UINT type = MB_OK);

} // namespace win
