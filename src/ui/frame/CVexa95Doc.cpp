#include "ui/frame/CVexa95Doc.h"

#include "ui/frame/CFrameHost.h"
#include "win/frame/CView.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"

BOOL CVexa95Doc::SaveModified()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return TRUE;
    const std::vector<win::CView*> views = GetViews();
    if (app->IsLayoutChangeMode() && !views.empty()) {
        views.front()->SendMessage(WM_COMMAND, kLayoutModeCommand, 0);
        if (app->IsLayoutChangeMode())
            return FALSE;
    }
    if (!app->IsMeasuring() || app->GetMainWindow() == nullptr)
        return TRUE;
    app->GetMainWindow()->SendMessage(WM_COMMAND, kStopCommand, 0);
    return app->IsMeasuring() ? FALSE : TRUE;
}
