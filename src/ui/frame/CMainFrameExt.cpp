/*
 * Gives the main frame a CSamplingThreadUser as its sampling thread and puts it into simulation
 * when the engine mode is not 0.
 */
#include "ui/frame/CMainFrameExt.h"

#include "acquisition/CSamplingThreadUser.h"
#include "app/services/CVexa95App.h"

CMainFrameExt::CMainFrameExt()
{
    // The replacement comes first, so that SetSimulation reaches the new thread.
    ReplaceSamplingThread(std::make_unique<CSamplingThreadUser>());
    const CVexa95App* app = GetApp();
    if (app != nullptr && app->m_engineMode != 0)
        GetSamplingThread()->SetSimulation(1, 0);
}
