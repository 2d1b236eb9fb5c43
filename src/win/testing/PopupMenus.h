#pragma once
// Support for tests of popup menus: the next menu's choice, and what every
// tracked menu offered. An unanswered menu closes without a choice.

#include "win/frame/CMenu.h"

#include <vector>

namespace win::testing {

struct PopupMenuRecord {
    std::vector<MenuItem> items;
    int x = 0;
    int y = 0;
};

// The command the next menu chooses (0: closed without a choice). A disabled command is not chosen.
void AnswerNextPopupMenu(UINT command);
const std::vector<PopupMenuRecord>& PopupMenus();
// Forgets the records and the waiting answers (Reset does it too).
void ClearPopupMenus();

} // namespace win::testing
