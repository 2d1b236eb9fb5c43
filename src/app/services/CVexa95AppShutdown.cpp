// The idle pass, the message pump of long operations and shut-down.

#include "acquisition/files/CZmdTbl2CltReqThread.h"
#include "app/CEnvironmentSettings.h"
#include "app/CInstanceLock.h"
#include "app/CSharedMemoryBlock.h"
#include "app/shared/CChannelServices.h"
#include "app/shared/CDataListServices.h"
#include "app/shared/CMessageServices.h"
#include "app/services/CVexa95App.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/engine/DeviceList.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "core/OperationLog.h"
#include "core/PointerHook.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CGraphLayout.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/MessageQueue.h"

#include <thread>

namespace {

// How soon a monitor instance notices that the first instance stopped, and a
// failed daily restart is tried again.
constexpr UINT kIdleWorkPeriodMs = 10;
constexpr auto kRestartPause = std::chrono::milliseconds(1000);
constexpr int kDailyWindowDivision = 1;

} // namespace

BOOL CVexa95App::OnIdle(LONG count)
{
    win::CWinApp::OnIdle(count);
    IdleWork();
    FollowIdleWorkNeed();
    return FALSE;
}

void CVexa95App::OnIdleTick()
{
    IdleWork();
    FollowIdleWorkNeed();
}

void CVexa95App::IdleWork()
{
    if (m_monitorInstance && m_pMainWnd != nullptr
        && (!m_sharedMemory->IsMapped() || m_sharedMemory->GetStartedWord() == 0))
        m_pMainWnd->SendMessage(kMonitorCloseMessage);
    if (IsDailyRestartWaiting() && m_pMainWnd != nullptr) {
        std::this_thread::sleep_for(kRestartPause);
        m_pMainWnd->SendMessage(WM_COMMAND, kStartCommand, 0);
    }
}

// The first instance's block changes without a message to this process, and a
// restart that did not start must be tried again; the rest of the idle work
// follows messages alone.
void CVexa95App::FollowIdleWorkNeed()
{
    const bool watching = m_monitorInstance || IsDailyRestartWaiting();
    SetIdleTickPeriod(watching ? kIdleWorkPeriodMs : 0);
}

bool CVexa95App::IsDailyRestartWaiting() const
{
    return !m_measuring && m_run.RestartPending && m_settings->SamplingStart.Type == kDailyWindowDivision;
}

int CVexa95App::ExitInstance()
{
    if (m_exited)
        return 0;
    m_exited = true;
    m_catalogueWorker->Stop(-1);
    if (m_monitorInstance) {
        if (const win::RemoteWindow first = win::FindWindow(m_firstInstanceClassName.c_str(), nullptr))
            win::SetForegroundWindow(first);
        SaveViewRect();
    }
    m_sharedMemory->Close();
    DeleteModelObjects();
    FreeVendorLibraries();
    ClearImageEncoders();
    UnloadPointerHookLibrary();
    WriteLog("プログラム終了\n");
    win::CWinApp::ExitInstance();
    m_instanceLock->Release();
    return 0;
}

// A reader the stop had to leave inside a unit library's call keeps the
// libraries loaded: the process ends with them.
void CVexa95App::FreeVendorLibraries()
{
    if (CV4Logger::AbandonedReaders() > 0) {
        WriteLog("測定器スレッドが終了しないため、ライブラリを解放せずに終了します\n");
        return;
    }
    for (const auto& entry : m_vendorLibraries)
        entry.second.Free();
}

void CVexa95App::DeleteModelObjects()
{
    // A frame left open still has an engine that walks the device list.
    CloseDocumentTemplates();
    m_alarmLevelServices.SetAlarmTable(nullptr);
    SetDeviceList(nullptr);
    m_deviceList.reset();
    m_dataFile.reset();
    m_alarmTable.reset();
    DeleteSharedModelObjects();
}
