// The unit settings dialog opened from the device list.

#include "drivers/darwin/CDarwin.h"

#include "drivers/common/CDriverHost.h"
#include "drivers/darwin/CDarwinSetDlg.h"
#include "win/kernel/DialogResults.h"

bool CDarwin::ShowSettingsDialog(int index, int)
{
    CDriverHost* host = GetDriverHost();
    CDarwinSetDlg dialog(*this, index, host != nullptr ? host->MainWindow() : nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    BuildChannelList();
    return true;
}
