#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CSamplingThreadUser.h"
#include "app/CSharedMemoryBlock.h"
#include "calc/CCalc.h"
#include "core/CModeressDlg.h"
#include "core/PathUtility.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/frame/CDocument.h"
#include "win/io/DriveFolder.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/TimerMessages.h"

CMainFrameExt::CMainFrameExt()
{
    ReplaceSamplingThread(std::make_unique<CSamplingThreadUser>());
    const CMeasurementHost* app = GetMeasurementHost();
    if (app != nullptr && app->IsEngineSimulated())
        m_engine->SetSimulation(1, 0);
    if (CMeasurementHost* host = GetMeasurementHost())
        m_calc = host->CreateCalc();
    // Their lParam points to the sender's text.
    for (UINT message : { kSetCalcVariableMessage, kDoWriteMessage, kAoOutputDialogMessage, kWordWriteMessage,
             kSetChannelUnitMessage, kMessageEntryMessage, CMainFrameNotify::kShowMessage })
        win::RefuseFromOtherProcesses(message);
}

CMainFrameExt::~CMainFrameExt()
{
    if (m_deletionWorker.joinable())
        m_deletionWorker.join();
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
        engine->SetDeviceList(app->GetDeviceList());
        engine->SetConditionSet(app->GetCurrentCondition());
        engine->SetSharedMemory(&app->SharedMemory());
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

CMeasurementHost* CMainFrameExt::Host() const
{
    return GetMeasurementHost();
}

BOOL CMainFrameExt::IsMonitor() const
{
    const CMeasurementHost* host = Host();
    return host != nullptr && host->IsMonitorInstance() ? TRUE : FALSE;
}

LRESULT CMainFrameExt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsBusy()) {
        BOOL refused = FALSE;
        const LRESULT answer = AnswerWhileBusy(message, wParam, lParam, refused);
        if (refused)
            return answer;
    }
    switch (message) {
    case WM_TIMER:
        if (wParam == kHandOverTimer) {
            SendMessage(kNewScansMessage);
            return 0;
        }
        if (wParam == kBackupTimer) {
            OnBackupTimer();
            return 0;
        }
        if (wParam == kCancelTimer) {
            RepeatCancel();
            return 0;
        }
        break;
    case CMainFrameNotify::kShowMessage:
        ShowEngineMessage(*reinterpret_cast<const std::string*>(lParam));
        return 1;
    case kNewScansMessage:
        return ProcessNewScans();
    case kStopRemeasureMessage:
        return OnStopRemeasure();
    case kInstrumentLostMessage:
        return OnInstrumentLost(static_cast<int>(wParam), static_cast<int>(lParam));
    case kInstrumentRestoredMessage:
        return OnInstrumentRestored(static_cast<int>(wParam));
    case kStopAtNextHandOverMessage:
        if (IsMeasuring())
            m_stopAtNextHandOver = 1;
        return 0;
    default:
        break;
    }
    BOOL handled = FALSE;
    const LRESULT result = DispatchRequest(message, wParam, lParam, handled);
    if (handled)
        return result;
    return CMainFrame::WindowProc(message, wParam, lParam);
}

BOOL CMainFrameExt::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kStartCommand:
        if (!IsMeasuring())
            OnStartCommand();
        return TRUE;
    case kStopCommand:
        if (IsMeasuring())
            OnStopCommand();
        return TRUE;
    default:
        if (DispatchMeasurementCommand(LOWORD(wParam)))
            return TRUE;
        return CMainFrame::OnCommand(wParam, lParam);
    }
}

void CMainFrameExt::StopAcquisition()
{
    KillTimer(kHandOverTimer);
    m_handOverTimer = 0;
    StopEngine();
}

void CMainFrameExt::SendToView(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (CVexa95View* view = GetPageView())
        view->SendMessage(message, wParam, lParam);
}

void CMainFrameExt::UpdateViews(LPARAM hint)
{
    if (win::CDocument* document = GetActiveDocument())
        document->UpdateAllViews(nullptr, hint);
}

void CMainFrameExt::SetStatusText(const std::string& text)
{
    SetModePaneText(text);
}

UINT64 CMainFrameExt::GetFreeSpaceMiB(const std::string& folder)
{
    return GetFreeDiskSpace(folder) / 1024 / 1024;
}

std::string CMainFrameExt::GetDriveFolder(char letter)
{
    return win::GetDriveFolder(letter);
}
