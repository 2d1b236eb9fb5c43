/*
 * Looks up the measurement host by casting the global application object at run time.
 */
#include "ui/frame/measure/CMeasurementHost.h"

#include "win/kernel/CWinApp.h"

CMeasurementHost* GetMeasurementHost()
{
    return dynamic_cast<CMeasurementHost*>(win::AfxGetApp());
}
