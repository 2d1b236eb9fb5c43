#include "ui/frame/CTrendSectionHost.h"

#include "win/kernel/CWinApp.h"

CTrendSectionHost* GetTrendSectionHost()
{
    return dynamic_cast<CTrendSectionHost*>(win::AfxGetApp());
}
