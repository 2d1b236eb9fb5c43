#pragma once
// A frame's menu item as a user finds it: the popup that holds the command
// opened, so that the frame has prepared the item's state.

#include "win/frame/CFrameWnd.h"
#include "win/frame/CMenu.h"
#include "win/testing.h"

namespace zmotest {

// The command's state (MF_GRAYED, MF_CHECKED); -1 when no popup holds it.
inline UINT MenuStateOf(win::CFrameWnd& frame, UINT id)
{
    win::CMenu* bar = frame.GetMenu();
    for (int i = 0; bar != nullptr && i < bar->GetMenuItemCount(); ++i) {
        if (bar->GetSubMenu(i) != nullptr && bar->GetSubMenu(i)->GetMenuState(id, MF_BYCOMMAND) != UINT(-1))
            return win::testing::OpenMenuBarPopup(frame, i)->GetMenuState(id, MF_BYCOMMAND);
    }
    return UINT(-1);
}

} // namespace zmotest
