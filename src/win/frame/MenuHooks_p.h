#pragma once
// Where a popup menu meets win::testing: a script of the running test
// chooses instead of a user.

#include "win/frame/CMenu.h"

namespace win::scripting {

// True when answered; command 0 means the menu was closed without a choice.
bool InterceptPopupMenu(const std::vector<MenuItem>& items, int x, int y, UINT& command);

} // namespace win::scripting
