#include "win/testing/WindowStanding.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/ModalOwner_p.h"
#include "win/kernel/WindowAccess_p.h"

#include <QApplication>
#include <QWidget>

namespace win::testing {

WindowStanding StandingOf(const CWnd& window)
{
    WindowStanding standing;
    QWidget* widget = WindowAccess::Widget(window);
    if (widget == nullptr)
        return standing;
    QApplication::processEvents();
    QWidget* top = widget->window();
    QWidget* ownerWidget = top->parentWidget() != nullptr ? top->parentWidget()->window() : nullptr;
    standing.owner = ownerWidget != nullptr ? WindowAccess::FromWidget(ownerWidget) : nullptr;
    standing.modal = top->windowModality() != Qt::NonModal;
    standing.blocked = IsBlockedByModal(top);
    standing.active = QApplication::activeWindow() == top;
    return standing;
}

} // namespace win::testing
