#include "win/testing/Composition.h"

#include "win/kernel/CWnd.h"
#include "win/kernel/WindowAccess_p.h"
#include "win/text/Cp932.h"

#include <QApplication>
#include <QInputMethodEvent>

namespace win::testing {

void ComposeText(CWnd& control, const std::string& preedit)
{
    QWidget* widget = WindowAccess::Widget(control);
    if (widget == nullptr)
        return;
    QInputMethodEvent event(QString::fromStdString(Cp932ToUtf8(preedit)), {});
    QApplication::sendEvent(widget, &event);
}

} // namespace win::testing
