// The unit settings dialog opened from the instrument list.

#include "drivers/wt/CWtSeries.h"

#include "drivers/common/CDriverHost.h"
#include "drivers/wt/CWtSeriesSetDlg.h"
#include "win/kernel/DialogResults.h"

bool CWtSeries::ShowSettingsDialog(int index, int)
{
    CDriverHost* host = GetDriverHost();
    CWtSeriesSetDlg dialog(*this, index, host != nullptr ? host->MainWindow() : nullptr);
    return dialog.DoModal() == IDOK;
}
