/*
 * Keeps a menu as a tree of items in memory and builds a Qt menu from it only when a popup is
 * shown to a user. Items hold their submenus by shared pointer. Calls that change or read an item
 * by position or command id go through Locate, which finds the menu and index holding it.
 * TrackPopupMenu lets the owner update the items first, then gets a choice and sends it to the
 * owner as WM_COMMAND. Texts stay in code page 932 until they are converted for Qt.
 */
#include "win/frame/CMenu.h"

#include "win/frame/MenuHooks_p.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/text/Cp932.h"

#include <QAction>
#include <QMenu>

namespace win {
namespace {

// A separator loses its id and text, so its id reads as 0. MF_GRAYED and MF_DISABLED both just
// disable the item, and ItemState reports either one as MF_GRAYED.
MenuItem MakeItem(UINT flags, UINT id, const std::string& text, std::shared_ptr<CMenu> popup)
{
    MenuItem item;
    item.separator = (flags & MF_SEPARATOR) != 0;
    item.id = item.separator ? 0 : id;
    item.text = item.separator ? std::string() : text;
    item.enabled = !(flags & (MF_GRAYED | MF_DISABLED));
    item.checked = (flags & MF_CHECKED) != 0;
    item.barBreak = (flags & MF_MENUBARBREAK) != 0;
    item.popup = std::move(popup);
    return item;
}

// The reverse of MakeItem: passing the result to ModifyMenu keeps the item's states while its text
// changes.
UINT ItemState(const MenuItem& item)
{
    UINT state = item.enabled ? MF_ENABLED : MF_GRAYED;
    if (item.checked)
        state |= MF_CHECKED;
    if (item.separator)
        state |= MF_SEPARATOR;
    if (item.popup)
        state |= MF_POPUP;
    if (item.barBreak)
        state |= MF_MENUBARBREAK;
    return state;
}

void AddActions(QMenu& menu, const CMenu& source)
{
    for (const MenuItem& item : source.GetItems()) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        const QString text = QString::fromStdString(Cp932ToUtf8(item.text));
        if (item.popup) {
            QMenu* sub = menu.addMenu(text);
            sub->setEnabled(item.enabled);
            // Recurses for each nested level; Qt's parent menu owns the submenu it made.
            AddActions(*sub, *item.popup);
            continue;
        }
        QAction* action = menu.addAction(text);
        action->setEnabled(item.enabled);
        // Must come before setChecked, since a check mark needs a checkable action.
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        // TrackPopupMenu reads the command id back from here.
        action->setData(item.id);
    }
}

} // namespace

BOOL CMenu::CreateMenu()
{
    return CreatePopupMenu();
}

BOOL CMenu::CreatePopupMenu()
{
    m_created = true;
    // Creating a menu again empties it.
    m_items.clear();
    return TRUE;
}

// Turns a flat table into a tree with a stack of open menus, the last of which receives the
// entries. A popup entry is appended and pushed, an MF_END entry pops. The sequence popup, A, end,
// B gives a submenu holding A, with B beside it.
BOOL CMenu::LoadMenu(const std::vector<MenuTableEntry>& table)
{
    CreateMenu();
    std::vector<CMenu*> open { this };
    for (const MenuTableEntry& entry : table) {
        if (entry.flags & MF_END) {
            // The root must stay on the stack, so an end without an open popup fails. Entries read
            // so far remain in the menu.
            if (open.size() < 2)
                return FALSE;
            open.pop_back();
            continue;
        }
        if (entry.flags & MF_POPUP) {
            auto popup = std::make_shared<CMenu>();
            popup->CreatePopupMenu();
            open.back()->AppendMenu(entry.flags, popup, entry.text);
            // The plain pointer stays valid because the item just appended shares ownership of the
            // popup.
            open.push_back(popup.get());
            continue;
        }
        open.back()->AppendMenu(entry.flags, entry.id, entry.text);
    }
    // A popup left open also gives FALSE, although its items were added.
    return open.size() == 1 ? TRUE : FALSE;
}

BOOL CMenu::DestroyMenu()
{
    const bool created = m_created;
    m_created = false;
    m_items.clear();
    return created ? TRUE : FALSE;
}

void CMenu::Insert(int index, UINT flags, UINT id, const std::string& text, std::shared_ptr<CMenu> popup)
{
    // An index out of range appends: with three items, -1 and 7 both become 3, while 1 inserts
    // before the second item.
    const int at = index < 0 || index > int(m_items.size()) ? int(m_items.size()) : index;
    m_items.insert(m_items.begin() + at, MakeItem(flags, id, text, std::move(popup)));
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const std::string& text)
{
    if (!m_created)
        return FALSE;
    Insert(-1, flags & ~MF_POPUP, id, text, nullptr);
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, std::shared_ptr<CMenu> popup, const std::string& text)
{
    if (!m_created || !popup)
        return FALSE;
    Insert(-1, flags, 0, text, std::move(popup));
    return TRUE;
}

// By position only this menu is searched; by command the submenus are searched too, depth first,
// and the first match wins. The index belongs to the returned menu, which may be a submenu, so
// callers must edit that menu's items. It means nothing when the result is null.
CMenu* CMenu::Locate(UINT position, UINT flags, int& index) const
{
    auto* self = const_cast<CMenu*>(this);
    if (flags & MF_BYPOSITION) {
        // UINT(-1) turns into -1 here and is rejected by the range check.
        index = int(position);
        return index >= 0 && index < int(m_items.size()) ? self : nullptr;
    }
    for (int i = 0; i < int(m_items.size()); ++i) {
        const MenuItem& item = m_items[std::size_t(i)];
        // An item with a submenu is never matched by id itself; only its contents are searched.
        if (item.popup) {
            if (CMenu* found = item.popup->Locate(position, flags, index))
                return found;
        } else if (!item.separator && item.id == position) {
            index = i;
            return self;
        }
    }
    return nullptr;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT id, const std::string& text)
{
    if (!m_created)
        return FALSE;
    if ((flags & MF_BYPOSITION) && position == UINT(-1)) {
        Insert(-1, flags & ~MF_POPUP, id, text, nullptr);
        return TRUE;
    }
    int index = 0;
    CMenu* menu = Locate(position, flags, index);
    if (menu == nullptr) {
        // An unknown command fails, but a position beyond the end appends to this menu.
        if (!(flags & MF_BYPOSITION))
            return FALSE;
        index = -1;
        menu = this;
    }
    menu->Insert(index, flags & ~MF_POPUP, id, text, nullptr);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT id, const std::string& text)
{
    int index = 0;
    CMenu* menu = Locate(position, flags, index);
    if (menu == nullptr)
        return FALSE;
    MenuItem& item = menu->m_items[std::size_t(index)];
    // Held here so the submenu can move into the rebuilt item. Without MF_POPUP in flags the item
    // lets go of it.
    std::shared_ptr<CMenu> popup = item.popup;
    item = MakeItem(flags, id, text, (flags & MF_POPUP) ? popup : nullptr);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, std::shared_ptr<CMenu> popup, const std::string& text)
{
    int index = 0;
    CMenu* menu = Locate(position, flags, index);
    if (menu == nullptr || !popup)
        return FALSE;
    menu->m_items[std::size_t(index)] = MakeItem(flags | MF_POPUP, 0, text, std::move(popup));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags)
{
    int index = 0;
    CMenu* menu = Locate(position, flags, index);
    if (menu == nullptr)
        return FALSE;
    // The item's share of a submenu goes with it; the submenu lives on only if someone else holds
    // it.
    menu->m_items.erase(menu->m_items.begin() + index);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags)
{
    return DeleteMenu(position, flags);
}

UINT CMenu::EnableMenuItem(UINT position, UINT enable)
{
    int index = 0;
    CMenu* menu = Locate(position, enable, index);
    // UINT(-1) stands for an item not found or a separator, so it cannot be confused with a
    // previous state.
    if (menu == nullptr || menu->m_items[std::size_t(index)].separator)
        return UINT(-1);
    MenuItem& item = menu->m_items[std::size_t(index)];
    const UINT previous = item.enabled ? MF_ENABLED : MF_GRAYED;
    item.enabled = !(enable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT position, UINT check)
{
    int index = 0;
    CMenu* menu = Locate(position, check, index);
    if (menu == nullptr)
        return UINT(-1);
    MenuItem& item = menu->m_items[std::size_t(index)];
    const UINT previous = item.checked ? MF_CHECKED : MF_UNCHECKED;
    item.checked = (check & MF_CHECKED) != 0;
    return previous;
}

UINT CMenu::GetMenuState(UINT position, UINT flags) const
{
    int index = 0;
    const CMenu* menu = Locate(position, flags, index);
    return menu != nullptr ? ItemState(menu->m_items[std::size_t(index)]) : UINT(-1);
}

int CMenu::GetMenuItemCount() const
{
    // -1 tells a menu that was not created from an empty one, which gives 0.
    return m_created ? int(m_items.size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const
{
    if (position < 0 || position >= int(m_items.size()) || m_items[std::size_t(position)].popup)
        return UINT(-1);
    return m_items[std::size_t(position)].id;
}

int CMenu::GetMenuString(UINT position, std::string& text, UINT flags) const
{
    int index = 0;
    const CMenu* menu = Locate(position, flags, index);
    text = menu != nullptr ? menu->m_items[std::size_t(index)].text : std::string();
    // The length is in bytes, so a double-byte character counts as two. 0 means either an empty
    // text or no such item.
    return int(text.size());
}

CMenu* CMenu::GetSubMenu(int position) const
{
    if (position < 0 || position >= int(m_items.size()))
        return nullptr;
    return m_items[std::size_t(position)].popup.get();
}

void CMenu::PrepareForOwner(CWnd* owner, int index)
{
    if (owner == nullptr)
        return;
    const HWND handle = owner->GetSafeHwnd();
    // A menu is announced before its submenus, so submenus the owner adds in its handler are
    // visited too. The high word 0 says this is not the system menu.
    owner->SendMessage(WM_INITMENUPOPUP, GetHandle(), MAKELPARAM(unsigned(index), 0));
    // The size is read again on each pass because handlers may change the items.
    for (int i = 0; i < int(m_items.size()); ++i) {
        CWnd* still = CWnd::FromHandle(handle);
        if (still == nullptr)
            return;
        if (CMenu* sub = GetSubMenu(i))
            sub->PrepareForOwner(still, i);
    }
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* owner)
{
    if (!m_created || owner == nullptr)
        return FALSE;
    // Handlers run below may destroy the owner, so it is found again by handle before the command
    // is sent.
    const HWND handle = owner->GetSafeHwnd();
    PrepareForOwner(owner, 0);
    UINT command = 0;
    if (!scripting::InterceptPopupMenu(m_items, x, y, command)) {
        // exec blocks until the menu closes, so without a user the call returns with no command
        // sent.
        if (!scripting::HasUser()) {
            scripting::ReportUnanswered("popup menu");
            return TRUE;
        }
        QMenu menu;
        AddActions(menu, *this);
        // A menu closed without a choice gives null; command stays 0 and nothing is sent.
        if (const QAction* chosen = menu.exec(QPoint(x, y)))
            command = chosen->data().toUInt();
    }
    CWnd* target = CWnd::FromHandle(handle);
    if (command != 0 && target != nullptr)
        target->SendMessage(WM_COMMAND, WPARAM(command), 0);
    return TRUE;
}

} // namespace win
