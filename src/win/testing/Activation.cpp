#include "win/testing/Activation.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"

#include <QApplication>
#include <QWidget>

namespace win::testing {

bool ActivateWindow(CWnd& window)
{
    QWidget* widget = WindowAccess::Widget(window);
    if (widget == nullptr)
        return false;
    QWidget* top = widget->window();
    top->activateWindow();
    QApplication::processEvents();
    return QApplication::activeWindow() == top;
}

} // namespace win::testing
