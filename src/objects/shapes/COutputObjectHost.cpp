/*
 * Finds the host by a run-time cast of the application object; a null application also gives null.
 */
#include "objects/shapes/COutputObjectHost.h"

#include "win/kernel/CWinApp.h"

COutputObjectHost* GetOutputObjectHost()
{
    return dynamic_cast<COutputObjectHost*>(win::AfxGetApp());
}
