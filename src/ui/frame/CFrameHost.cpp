#include "ui/frame/CFrameHost.h"

#include "win/kernel/CWinApp.h"

CFrameHost* GetFrameHost()
{
    return dynamic_cast<CFrameHost*>(win::AfxGetApp());
}
