#pragma once
// The clipboard with text and the program's registered binary formats. As on
// the platform: open, empty, set one or more formats, close; the data become
// visible at the close. Runs on the thread of the Qt application.

#include "win/kernel/WinTypes.h"

#include <string>

constexpr UINT CF_TEXT = 1;

namespace win {

// The same name (compared without case) gives the same id within the process;
// ids start at 0xC000. 0 for an empty name.
UINT RegisterClipboardFormat(const std::string& name);
// "" for an id that was never registered.
std::string GetClipboardFormatName(UINT format);

BOOL OpenClipboard();
BOOL EmptyClipboard();
// CF_TEXT takes cp932 text; a registered format takes any bytes.
BOOL SetClipboardData(UINT format, const std::string& data);
BOOL CloseClipboard();

BOOL IsClipboardFormatAvailable(UINT format);
// The clipboard's data of the format (CF_TEXT as cp932); FALSE when it has none.
BOOL GetClipboardData(UINT format, std::string& data);

} // namespace win
