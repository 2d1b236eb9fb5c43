#pragma once
// Mouse cursors: the platform's standard shapes, set for the window under
// the mouse (or holding the capture), typically while it handles WM_SETCURSOR.

#include "win/kernel/WinTypes.h"

namespace win {

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_UPARROW = 32516;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;
constexpr int IDC_APPSTARTING = 32650;

// nullptr for an unknown id.
HCURSOR LoadStandardCursor(int id);
// Returns the cursor set before; nullptr hides the cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Screen coordinates of the mouse as the program's windows last saw it.
BOOL GetCursorPos(POINT* point);

} // namespace win
