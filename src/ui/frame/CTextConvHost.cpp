#include "ui/frame/CTextConvHost.h"

#include "win/kernel/CWinApp.h"

CTextConvHost* GetTextConvHost()
{
    return dynamic_cast<CTextConvHost*>(win::AfxGetApp());
}
