// The end of a measurement: the operator's stop, the stop itself, a lost line
// with its automatic re-measure, and the instruments' lost and restored notes.

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CScanWatchdog.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/CSharedMemoryBlock.h"
#include "app/SharedMemoryLayout.h"
#include "calc/CCalc.h"
#include "core/CModeressDlg.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/io/FileSystem.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/WindowPositions.h"

#include <cstring>
#include <thread>

namespace {

constexpr DWORD kQueuedTimerGrace = 100;
constexpr DWORD kRemeasureFirstWait = 5000;
constexpr INT64 kDeletionWaitSeconds = 5;
constexpr DWORD kWaitStep = 10;
constexpr std::uintptr_t kServerBlockTag = 1;

} // namespace

void CMainFrameExt::OnStopCommand()
{
    ConfirmStop();
}

void CMainFrameExt::ConfirmStop()
{
    if (!IsMeasuring())
        return;
    CMeasurementHost& host = *Host();
    const char* question = IsMonitor() || !IsRecording() ? "モニターを終了しますか?" : "計測を終了しますか?";
    if (ShowMessageBox(this, question, "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    if (!host.CheckAdminMode(FALSE))
        return;
    // The end of the running display would leave layout-change mode without its question.
    if (CVexa95View* view = GetPageView(); view != nullptr && !view->EndLayoutEditing())
        return;
    StopMeasurement();
    OfferToSaveChangedLayout();
    SendToView(CVexa95View::kTearDownRunningDisplay);
    SendMessage(kProgramState, kMeasurementEnded);
    host.ClearAlarmLatch();
    if (IsMonitor())
        PostMessage(WM_CLOSE);
    else
        WriteLog("計測終了(手動)\n");
}

void CMainFrameExt::OfferToSaveChangedLayout()
{
    CVexa95View* view = GetPageView();
    if (IsMonitor() || view == nullptr || !view->IsLayoutChanged())
        return;
    if (ShowMessageBox(this, "表示情報が変更されています。この情報を保存しますか？", "確認", MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        Host()->SaveCurrentLayout(nullptr);
    view->SetLayoutChanged(FALSE);
}

int CMainFrameExt::StopMeasurement()
{
    int result = 0;
    WhileBusy([&] { result = RunStop(); });
    return result;
}

int CMainFrameExt::RunStop()
{
    if (m_handOverTimer == 0)
        return -1;
    CMeasurementHost* host = Host();
    if (host == nullptr || !IsMeasuring())
        return 0;
    if (m_commNotice) {
        m_commNotice->DestroyWindow();
        m_commNotice.reset();
    }
    if (CAlarmInfo* alarms = host->GetAlarmTable())
        alarms->AcknowledgeAll();
    const win::CWaitCursor waiting;
    host->SetMeasuring(FALSE);
    // A hand-over message still queued then finds the measurement stopped.
    CAcquisitionClock::Current().Sleep(kQueuedTimerGrace);
    KillTimer(kHandOverTimer);
    if (m_backupTimer != 0) {
        KillTimer(kBackupTimer);
        m_backupTimer = 0;
    }
    m_handOverTimer = 0;
    // The file is whole and closed before the units are stopped, so that a
    // unit that holds the stop cannot keep the records from the disk.
    if (IsRecording() && host->GetDataFile()->IsOpen()) {
        WriteLastDisplayedScan();
        CloseAndMaybeDelete();
    }
    StopEngine();
    ClearAfterStop();
    if (m_engine->IsDummyFilePlayback())
        host->EndSimulation();
    WaitForDeletionWorker();
    return 0;
}

// With a save interval the last displayed scan may not be in the file yet.
void CMainFrameExt::WriteLastDisplayedScan()
{
    CMeasurementHost& host = *Host();
    CDataMem& store = *host.GetDataStore();
    CGetBuffer& display = host.DisplayScan();
    if (m_saveClock == 0 || !display.HasData())
        return;
    const INT64 newest = store.GetRecordCount() > 0 ? store.GetRecordTimeMs(store.GetRecordCount() - 1) : -1;
    if (newest >= display.GetTimeMs())
        return;
    // The scan is due now, whatever the clock says.
    m_saveClock = display.GetTimeMs();
    ComputeCalculationChannels(display);
    WriteScan(display);
}

void CMainFrameExt::CloseAndMaybeDelete()
{
    CZmDataFile& file = *Host()->GetDataFile();
    const bool empty = file.GetRecordCount() == 0;
    const std::string path = file.GetPath();
    CloseDataFile();
    if (empty)
        win::DeleteFile(path);
}

void CMainFrameExt::ClearAfterStop()
{
    CMeasurementHost& host = *Host();
    host.GetDataStore()->Free();
    if (CDataMem* last = host.GetLastValueStore())
        last->Free();
    host.GetDeviceList()->DeleteAll();
    CSharedMemoryBlock& block = host.SharedMemory();
    if (!IsMonitor()) {
        block.SetStartedWord(0);
        if (m_calc)
            m_calc->Reset();
        block.AddStatusBits(kSharedStatusEnded);
        for (const char* name : { "HisMsgDupSync.tmp", "HisMsgSvrAdd.tmp", "HisMsgRmtAdd.tmp" }) {
            const std::string path = host.GetProgramFolder() + "/" + name;
            if (win::FileExists(path))
                win::DeleteFile(path);
        }
    }
    CConditionInfo& header = *host.GetCurrentCondition()->GetCondition();
    header.HisMsg.Clear();
    header.HisAlm.Clear();
    host.SetDataFilePath(std::string());
    if (!IsMonitor())
        block.SetDataFileName(std::string());
    host.MeasurementRun().RemeasureActive = 0;
    if (CAlarmInfo* alarms = host.GetAlarmTable())
        alarms->StopAlarmSound();
    SetStatusText("    ");
    UpdateViews(CVexa95View::kHintNewScans);
}

void CMainFrameExt::WaitForDeletionWorker()
{
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    const INT64 until = clock.NowSeconds() + kDeletionWaitSeconds;
    while (m_deletionRunning.load() && clock.NowSeconds() < until)
        clock.Sleep(kWaitStep);
}

void CMainFrameExt::OnCommunicationFailure()
{
    EndMeasurement();
    CMeasurementHost& host = *Host();
    if (!host.Settings().ErrorRetry) {
        ShowMessageBox(this, "通信異常により測定を中止しました。", "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    CMeasurementRun& run = host.MeasurementRun();
    run.RemeasureActive = 1;
    run.RemeasureCount = 1;
    OpenRemeasureNotice(FormatText("再計測開始中...[%u回目]", run.RemeasureCount));
    WaitWhileRemeasuring(kRemeasureFirstWait);
    if (GetSafeHwnd() == nullptr || run.RemeasureCount == 0)
        return;
    run.UnattendedStart = TRUE;
    StartMeasurement();
}

void CMainFrameExt::OpenRemeasureNotice(const std::string& text)
{
    CMeasurementRun& run = Host()->MeasurementRun();
    if (!run.RemeasureNotice) {
        run.RemeasureNotice = std::make_unique<CModeressDlg>();
        run.RemeasureNotice->SetCloseButton(TRUE, "中断", kStopRemeasureMessage, 0, 0);
        run.RemeasureNotice->SetCloseMessage(kStopRemeasureMessage, 0, 0);
        run.RemeasureNotice->Open("再接続", text.c_str(), TRUE, this);
    } else {
        run.RemeasureNotice->SetMessageText(text);
        run.RemeasureNotice->CenterWindow();
    }
    run.RemeasureNotice->ShowWindow(SW_SHOW);
}

void CMainFrameExt::WaitWhileRemeasuring(DWORD milliseconds)
{
    CMeasurementRun& run = Host()->MeasurementRun();
    CAcquisitionClock& clock = CAcquisitionClock::Current();
    const INT64 until = clock.NowMilliseconds() + milliseconds;
    while (run.RemeasureCount != 0 && clock.NowMilliseconds() < until && !win::IsQuitRequested()) {
        win::ProcessPendingMessages();
        clock.Sleep(kWaitStep);
    }
    win::ProcessPendingMessages();
}

LRESULT CMainFrameExt::OnStopRemeasure()
{
    CMeasurementHost& host = *Host();
    CMeasurementRun& run = host.MeasurementRun();
    if (!host.Settings().ErrorRetry || run.RemeasureCount == 0)
        return 0;
    WriteLog("再計測開始処理が停止されました。%u回\n", run.RemeasureCount);
    run.EndRemeasureCycle();
    return 0;
}

LRESULT CMainFrameExt::OnInstrumentLost(int index, int reason)
{
    NotifyServerDeviceError(index);
    const std::string text = reason == CScanWatchdog::kClockFar
        ? FormatText("%d台目の測定器の時計がPCの時計と大きくずれているため、測定データを記録できません。"
                     "測定器の時計を合わせてください", index + 1)
        : reason == CScanWatchdog::kNoNewScans
        ? FormatText("%d台目の測定器から新しい測定データが届かなくなりました(通信エラー)", index + 1)
        : FormatText("%d台目の測定器で通信エラーが発生しました", index + 1);
    if (!m_commNotice) {
        m_commNotice = std::make_unique<CModeressDlg>();
        m_commNotice->Open("通信エラー", text.c_str(), TRUE, nullptr);
        m_commNotice->ShowWindow(SW_SHOW);
    }
    return 0;
}

LRESULT CMainFrameExt::OnInstrumentRestored(int)
{
    return 0;
}

BOOL CMainFrameExt::SendToServer(int command, const void* data, int size)
{
    CMeasurementHost& host = *Host();
    std::string title = host.GetServerProgramName();
    if (host.GetInstanceNumber() > 0)
        title += std::to_string(host.GetInstanceNumber());
    const win::RemoteWindow server = win::FindWindow(nullptr, title.c_str());
    if (!server)
        return FALSE;
    std::vector<BYTE> block(8 + static_cast<std::size_t>(std::max(size, 0)));
    const std::int32_t head[2] = { command, size };
    std::memcpy(block.data(), head, sizeof head);
    if (size > 0)
        std::memcpy(block.data() + 8, data, static_cast<std::size_t>(size));
    return win::SendCopyDataLater(server, GetRemoteWindow().ToWParam(), kServerBlockTag, block.data(), block.size());
}

void CMainFrameExt::NotifyServerDeviceError(int index)
{
    const std::int32_t instrument = index;
    SendToServer(kServerDeviceErrorCommand, &instrument, sizeof instrument);
}
