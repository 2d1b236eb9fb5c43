/*
 * Finds the host by casting the application object; callers must check for null.
 */
#include "ui/frame/CDataListHost.h"

#include "win/kernel/CWinApp.h"

CDataListHost* GetDataListHost()
{
    return dynamic_cast<CDataListHost*>(win::AfxGetApp());
}
