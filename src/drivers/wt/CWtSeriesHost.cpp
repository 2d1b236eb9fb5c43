/*
 * Stores the WT host in the driver host slot and recovers it by dynamic_cast.
 */
#include "drivers/wt/CWtSeriesHost.h"

void SetWtSeriesHost(CWtSeriesHost* host)
{
    SetDriverHost(host);
}

CWtSeriesHost* GetWtSeriesHost()
{
    return dynamic_cast<CWtSeriesHost*>(GetDriverHost());
}
