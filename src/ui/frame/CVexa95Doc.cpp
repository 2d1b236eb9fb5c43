#include "ui/frame/CVexa95Doc.h"

#include "ui/frame/CFrameHost.h"
#include "win/kernel/CWnd.h"

BOOL CVexa95Doc::SaveModified()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr || !app->IsMeasuring() || app->GetMainWindow() == nullptr)
        return TRUE;
    app->GetMainWindow()->SendMessage(WM_COMMAND, kStopCommand, 0);
    return app->IsMeasuring() ? FALSE : TRUE;
}
