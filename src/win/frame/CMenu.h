#pragma once
// A popup menu of commands, tracked at a screen point; the chosen command
// reaches the owner window as WM_COMMAND.

#include "win/kernel/WinTypes.h"

#include <string>
#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

namespace win {

class CWnd;

struct MenuItem {
    UINT id = 0;
    std::string text;
    bool enabled = true;
    bool separator = false;
};

class CMenu {
public:
    BOOL CreatePopupMenu();
    BOOL AppendMenu(UINT flags, UINT id = 0, const std::string& text = std::string());
    // MF_ENABLED, MF_GRAYED or MF_DISABLED (by command); the previous state, or -1 for a missing command.
    UINT EnableMenuItem(UINT id, UINT enable);
    // Shows the menu at the screen point until a command is chosen or the menu closed; FALSE without a menu.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);
    BOOL DestroyMenu();
    const std::vector<MenuItem>& GetItems() const { return m_items; }

private:
    bool m_created = false;
    std::vector<MenuItem> m_items;
};

} // namespace win
