#include "ui/frame/CDisplayObjectHost.h"

#include "win/kernel/CWinApp.h"

CDisplayObjectHost* GetDisplayObjectHost()
{
    return dynamic_cast<CDisplayObjectHost*>(win::AfxGetApp());
}
