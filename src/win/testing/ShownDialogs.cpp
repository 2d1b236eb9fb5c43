#include "win/testing/ShownDialogs.h"

#include "win/dialogs/CDialog.h"
#include "win/kernel/WindowAccess_p.h"

#include <QApplication>
#include <QWidget>

namespace win::testing {

CDialog* FindShownDialog(UINT templateId)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible())
            continue;
        auto* dialog = dynamic_cast<CDialog*>(WindowAccess::FromWidget(widget));
        if (dialog != nullptr && dialog->GetTemplate().id == templateId)
            return dialog;
    }
    return nullptr;
}

} // namespace win::testing
