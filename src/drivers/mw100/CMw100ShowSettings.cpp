#include "drivers/mw100/CMw100.h"

#include "drivers/mw100/CMw100SetDlg.h"
#include "win/kernel/DialogResults.h"

bool CMw100::ShowSettingsDialog(int index, int)
{
    CMw100SetDlg dialog(*this, index, GetOwnerList());
    if (dialog.DoModal() != IDOK)
        return false;
    RebuildChannels();
    return true;
}
