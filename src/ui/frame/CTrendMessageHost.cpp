#include "ui/frame/CTrendMessageHost.h"

#include "win/kernel/CWinApp.h"

CTrendMessageHost* GetTrendMessageHost()
{
    return dynamic_cast<CTrendMessageHost*>(win::AfxGetApp());
}
