#include "app/measure/CZmoMainFrame.h"

#include "drivers/mx100/CMx100AoOutDlg.h"
#include "ui/frame/measure/CMeasurementHost.h"

void CZmoMainFrame::RunAoOutputDialog(int unit, const std::vector<int>& values)
{
    CMeasurementHost* host = Host();
    CMx100AoOutDlg dialog(unit, values, host != nullptr ? host->GetDeviceList() : nullptr, GetSamplingThread());
    dialog.DoModal();
}
