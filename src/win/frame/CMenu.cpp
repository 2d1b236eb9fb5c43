#include "win/frame/CMenu.h"

#include "win/frame/MenuHooks_p.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/ScriptHooks_p.h"
#include "win/text/Cp932.h"

#include <QAction>
#include <QMenu>

namespace win {

BOOL CMenu::CreatePopupMenu()
{
    m_created = true;
    m_items.clear();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT flags, UINT id, const std::string& text)
{
    if (!m_created)
        return FALSE;
    MenuItem item;
    item.id = id;
    item.text = text;
    item.enabled = !(flags & (MF_GRAYED | MF_DISABLED));
    item.separator = (flags & MF_SEPARATOR) != 0;
    m_items.push_back(item);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable)
{
    for (MenuItem& item : m_items) {
        if (!item.separator && item.id == id) {
            const UINT previous = item.enabled ? MF_ENABLED : MF_GRAYED;
            item.enabled = !(enable & (MF_GRAYED | MF_DISABLED));
            return previous;
        }
    }
    return UINT(-1);
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* owner)
{
    if (!m_created || owner == nullptr)
        return FALSE;
    const HWND handle = owner->GetSafeHwnd();
    UINT command = 0;
    if (!scripting::InterceptPopupMenu(m_items, x, y, command)) {
        if (!scripting::HasUser()) {
            scripting::ReportUnanswered("popup menu");
            return TRUE;
        }
        QMenu menu;
        for (const MenuItem& item : m_items) {
            if (item.separator) {
                menu.addSeparator();
                continue;
            }
            QAction* action = menu.addAction(QString::fromStdString(Cp932ToUtf8(item.text)));
            action->setEnabled(item.enabled);
            action->setData(item.id);
        }
        if (const QAction* chosen = menu.exec(QPoint(x, y)))
            command = chosen->data().toUInt();
    }
    CWnd* target = CWnd::FromHandle(handle);
    if (command != 0 && target != nullptr)
        target->SendMessage(WM_COMMAND, WPARAM(command), 0);
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    const bool created = m_created;
    m_created = false;
    m_items.clear();
    return created ? TRUE : FALSE;
}

} // namespace win
