#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CSamplingThreadUser.h"
#include "ui/frame/measure/CMeasurementHost.h"

CMainFrameExt::CMainFrameExt()
{
    ReplaceSamplingThread(std::make_unique<CSamplingThreadUser>());
    const CMeasurementHost* app = GetMeasurementHost();
    if (app != nullptr && app->IsEngineSimulated())
        m_engine->SetSimulation(1, 0);
}

CMainFrameExt::~CMainFrameExt()
{
    CMeasurementHost* app = GetMeasurementHost();
    if (app != nullptr && app->GetAcquisitionEngine() == m_engine.get())
        app->SetAcquisitionEngine(nullptr);
    // The engine's tick may tell the frame something until the engine is gone.
    m_engine.reset();
}

void CMainFrameExt::ReplaceSamplingThread(std::unique_ptr<CSamplingThread> engine)
{
    CMeasurementHost* app = GetMeasurementHost();
    if (app != nullptr) {
        engine->SetEngineMode(app->IsEngineSimulated() != FALSE);
        engine->SetMonitorInstance(app->IsMonitorInstance() != FALSE);
    }
    if (GetSafeHwnd() != nullptr)
        engine->SetNotify(&m_notify);
    m_engine = std::move(engine);
    if (app != nullptr)
        app->SetAcquisitionEngine(m_engine.get());
}

int CMainFrameExt::OnCreate(win::CREATESTRUCT* cs)
{
    if (CMainFrame::OnCreate(cs) == -1)
        return -1;
    m_notify.SetFrame(this);
    m_engine->SetNotify(&m_notify);
    return 0;
}

void CMainFrameExt::StopAcquisition()
{
    KillTimer(kHandOverTimer);
    m_engine->Stop();
}
