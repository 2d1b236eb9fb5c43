#pragma once
// Support for tests of a frame's menu bar: its popups opened and its
// commands chosen as a user would, each popup prepared by the frame first.

#include "win/kernel/WinTypes.h"

namespace win {
class CFrameWnd;
class CMenu;
} // namespace win

namespace win::testing {

// The menu bar's popup at the position after the frame prepared it; null when there is none.
CMenu* OpenMenuBarPopup(CFrameWnd& frame, int position);
// The first popup whose item texts (or whose own text) begin with prefix, opened.
CMenu* OpenMenuBarPopup(CFrameWnd& frame, const char* prefix);
// Opens the popup that holds the command and chooses it; FALSE when it is missing or greyed.
BOOL ChooseMenuCommand(CFrameWnd& frame, UINT id);
// The pointer comes onto the command's item of the shown menu bar; FALSE when the bar has no such item.
BOOL PointAtMenuItem(CFrameWnd& frame, UINT id);
// The shown menu bar's popups close.
void CloseMenuBarPopups(CFrameWnd& frame);

} // namespace win::testing
