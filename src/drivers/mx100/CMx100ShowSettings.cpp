#include "drivers/mx100/CMx100.h"

#include "drivers/mx100/CMx100SetDlg.h"
#include "drivers/mx100/Mx100Api.h"
#include "win/kernel/DialogResults.h"

// Without the unit's libraries there is nothing the dialog could reach.
bool CMx100::ShowSettingsDialog(int index, int)
{
    if (Mx100Available == 0)
        return false;
    CMx100SetDlg dialog(*this, index);
    if (dialog.DoModal() != IDOK)
        return false;
    RebuildChannelTable();
    return true;
}
