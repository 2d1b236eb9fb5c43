#include "ui/frame/CVexa95Doc.h"

#include "app/services/CVexa95App.h"
#include "win/CWnd.h"

BOOL CVexa95Doc::SaveModified()
{
    CVexa95App* app = GetApp();
    if (app == nullptr || !app->IsMeasuring() || app->GetMainWindow() == nullptr)
        return TRUE;
    app->GetMainWindow()->SendMessage(WM_COMMAND, kStopCommand, 0);
    return app->IsMeasuring() ? FALSE : TRUE;
}
