#include "drivers/common/UnitDialogControls.h"

#include "win/dialogs/CDialog.h"

void DisableAllControlsBut(win::CDialog& dialog, int keptId)
{
    for (const win::DialogItem& item : dialog.GetTemplate().items) {
        if (item.id != 0 && item.id != keptId && dialog.GetDlgItem(item.id) != nullptr)
            dialog.GetDlgItem(item.id)->EnableWindow(FALSE);
    }
}
