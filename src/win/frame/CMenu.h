#pragma once
// Menus: a menu bar of popups or a popup of commands, separators and
// submenus, built from code tables or item by item, found and changed by
// command (searched through the submenus) or by position. A popup tracked at
// a screen point sends the chosen command to its owner as WM_COMMAND; the
// owner hears WM_INITMENUPOPUP (wParam the menu, see FromHandle) for the
// popup and each submenu before it opens.

#include "win/kernel/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
// LOWORD(wParam) the item's command, HIWORD its MF_ flags (MF_HILITE, MF_POPUP); 0xFFFF and no menu: closed.
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT kMenuClosedFlags = 0xFFFF;

namespace win {

class CMenu;
class CWnd;

struct MenuItem {
    UINT id = 0;
    std::string text;
    bool enabled = true;
    bool separator = false;
    bool checked = false;
    // The item starts a new column (a new line of a menu bar).
    bool barBreak = false;
    std::shared_ptr<CMenu> popup;
};

// One line of a menu table: MF_POPUP opens a popup named by text, MF_END
// closes the innermost one; other lines are items (MF_SEPARATOR, MF_GRAYED,
// MF_CHECKED, MF_MENUBARBREAK as flags).
struct MenuTableEntry {
    UINT flags = MF_STRING;
    UINT id = 0;
    const char* text = "";
};

class CMenu {
public:
    static CMenu* FromHandle(WPARAM handle) { return reinterpret_cast<CMenu*>(handle); }
    WPARAM GetHandle() const { return reinterpret_cast<WPARAM>(this); }

    // A menu bar, and a popup.
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // A menu bar from a table; FALSE when a popup is left open or closed twice.
    BOOL LoadMenu(const std::vector<MenuTableEntry>& table);
    BOOL DestroyMenu();
    BOOL IsMenu() const { return m_created ? TRUE : FALSE; }

    BOOL AppendMenu(UINT flags, UINT id = 0, const std::string& text = std::string());
    BOOL AppendMenu(UINT flags, std::shared_ptr<CMenu> popup, const std::string& text);
    // Before the item at position (MF_BYPOSITION; -1 appends) or before the
    // item of command position (searched through the submenus).
    BOOL InsertMenu(UINT position, UINT flags, UINT id = 0, const std::string& text = std::string());
    // Replaces an item's flags, command and text (a popup stays one unless flags says otherwise).
    BOOL ModifyMenu(UINT position, UINT flags, UINT id = 0, const std::string& text = std::string());
    BOOL ModifyMenu(UINT position, UINT flags, std::shared_ptr<CMenu> popup, const std::string& text);
    BOOL DeleteMenu(UINT position, UINT flags);
    BOOL RemoveMenu(UINT position, UINT flags);

    // MF_ENABLED, MF_GRAYED or MF_DISABLED; the previous state, or -1 for a missing item.
    UINT EnableMenuItem(UINT position, UINT enable);
    // MF_CHECKED or MF_UNCHECKED; the previous state, or -1 for a missing item.
    UINT CheckMenuItem(UINT position, UINT check);
    // The item's MF_ flags, or -1 for a missing item.
    UINT GetMenuState(UINT position, UINT flags) const;

    int GetMenuItemCount() const;
    // 0 for a separator, -1 for a popup or a missing position.
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT position, std::string& text, UINT flags) const;
    // The popup at the position, or null.
    CMenu* GetSubMenu(int position) const;

    // Shows the menu at the screen point until a command is chosen or the menu closed; FALSE without a menu.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);
    // Sends the owner WM_INITMENUPOPUP for this menu (at index) and for its submenus.
    void PrepareForOwner(CWnd* owner, int index);
    const std::vector<MenuItem>& GetItems() const { return m_items; }

private:
    // The menu holding the item and the item's index there; null when missing.
    CMenu* Locate(UINT position, UINT flags, int& index) const;
    void Insert(int index, UINT flags, UINT id, const std::string& text, std::shared_ptr<CMenu> popup);

    bool m_created = false;
    std::vector<MenuItem> m_items;
};

} // namespace win
