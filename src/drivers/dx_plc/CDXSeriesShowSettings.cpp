#include "drivers/dx_plc/CDXSeries.h"

#include "drivers/dx_plc/CDXSeriesSetDlg.h"
#include "win/kernel/DialogResults.h"

bool CDXSeries::ShowSettingsDialog(int, int)
{
    CDXSeriesSetDlg dialog(*this);
    if (dialog.DoModal() != IDOK)
        return false;
    ApplyModel();
    return true;
}
