// The unit settings dialog opened from the device list.

#include "drivers/smartdac/CSmartDaq.h"

#include "drivers/smartdac/CSmartDaqHost.h"
#include "drivers/smartdac/CSmartDaqSetDlg.h"
#include "win/kernel/DialogResults.h"

bool CSmartDaq::ShowSettingsDialog(int index, int)
{
    CDriverHost* host = GetDriverHost();
    CSmartDaqSetDlg dialog(*this, index, host != nullptr ? host->MainWindow() : nullptr);
    if (dialog.DoModal() != IDOK)
        return false;
    BuildRangeTables();
    return true;
}
