#include "win/testing/MenuBar.h"

#include "win/frame/CFrameWnd.h"
#include "win/frame/CMenu.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/WindowAccess_p.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <cstring>

namespace win::testing {
namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

CMenu* OpenMenuBarPopup(CFrameWnd& frame, int position)
{
    CMenu* bar = frame.GetMenu();
    CMenu* popup = bar != nullptr ? bar->GetSubMenu(position) : nullptr;
    if (popup != nullptr)
        popup->PrepareForOwner(&frame, position);
    return popup;
}

CMenu* OpenMenuBarPopup(CFrameWnd& frame, const char* prefix)
{
    CMenu* bar = frame.GetMenu();
    for (int i = 0; bar != nullptr && i < bar->GetMenuItemCount(); ++i) {
        const CMenu* popup = bar->GetSubMenu(i);
        if (popup == nullptr)
            continue;
        bool match = StartsWith(bar->GetItems()[std::size_t(i)].text, prefix);
        for (const MenuItem& item : popup->GetItems())
            match = match || StartsWith(item.text, prefix);
        if (match)
            return OpenMenuBarPopup(frame, i);
    }
    return nullptr;
}

BOOL ChooseMenuCommand(CFrameWnd& frame, UINT id)
{
    CMenu* bar = frame.GetMenu();
    for (int i = 0; bar != nullptr && i < bar->GetMenuItemCount(); ++i) {
        if (bar->GetSubMenu(i) == nullptr || bar->GetSubMenu(i)->GetMenuState(id, MF_BYCOMMAND) == UINT(-1))
            continue;
        CMenu* popup = OpenMenuBarPopup(frame, i);
        const UINT state = popup != nullptr ? popup->GetMenuState(id, MF_BYCOMMAND) : UINT(-1);
        if (state == UINT(-1) || (state & (MF_GRAYED | MF_DISABLED)))
            return FALSE;
        frame.SendMessage(WM_COMMAND, WPARAM(id), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL PointAtMenuItem(CFrameWnd& frame, UINT id)
{
    QWidget* widget = WindowAccess::Widget(frame);
    if (widget == nullptr)
        return FALSE;
    for (QMenuBar* bar : widget->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->findChildren<QAction*>()) {
            if (action->data().isValid() && action->data().toUInt() == id) {
                action->hover();
                return TRUE;
            }
        }
    }
    return FALSE;
}

void CloseMenuBarPopups(CFrameWnd& frame)
{
    QWidget* widget = WindowAccess::Widget(frame);
    if (widget == nullptr)
        return;
    for (QMenuBar* bar : widget->findChildren<QMenuBar*>()) {
        for (QAction* action : bar->actions()) {
            if (QMenu* popup = action->menu())
                Q_EMIT popup->aboutToHide();
        }
    }
}

} // namespace win::testing
