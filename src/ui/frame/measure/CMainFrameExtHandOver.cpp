// The 100 ms hand-over: every new scan of the engine becomes the display
// scan, is divided into files, computed, recorded, published and checked for
// alarms; then the views update once and the housekeeping of a running
// measurement follows.

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/engine/CAllLogger.h"
#include "acquisition/engine/CSamplingThread.h"
#include "acquisition/engine/CV4Logger.h"
#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "app/CSharedMemoryBlock.h"
#include "calc/CALC_AO_REQUEST.h"
#include "calc/CALC_REQUEST.h"
#include "calc/CCalc.h"
#include "core/MessageBoxes.h"
#include "core/ProgramLauncher.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/io/FileSystem.h"
#include "win/ipc/RemoteMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

#include <cstring>
#include <ctime>

namespace {

constexpr INT64 kHandOverDay = 86400;
constexpr INT64 kSoundRepeatSeconds = 5;
constexpr int kDeletionStartMinute = 2;
constexpr int kOutputInputOffset = 700;

// The scan's date at the hour and minute.
INT64 SameDayAt(INT64 time, int hour, int minute)
{
    const std::tm local = LocalTimeOf(time);
    return MakeTime64(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, 0);
}

} // namespace

int CMainFrameExt::ProcessNewScans()
{
    if (m_busy)
        return 0;
    m_busy = true;
    CMeasurementHost* host = Host();
    if (host != nullptr && IsMeasuring()) {
        if (IsPlaybackFinished()) {
            EndMeasurement();
            m_busy = false;
            return 0;
        }
        const int count = m_engine->GetNewScanCount();
        if (count > 0 && !HandleBatch(count)) {
            m_busy = false;
            return 0;
        }
        if (count == 0 && IsViewLive()) {
            const INT64 now = CAcquisitionClock::Current().NowSeconds();
            if (now != m_lastRedrawSecond) {
                if (!host->IsLayoutChangeMode())
                    UpdateViews(CVexa95View::kHintRedraw);
                m_lastRedrawSecond = now;
            }
        }
        if (count == -1) {
            OnCommunicationFailure();
            m_busy = false;
            return 0;
        }
        if (!CheckAutomaticStops(count)) {
            m_busy = false;
            return 0;
        }
    }
    if (host != nullptr)
        Housekeeping();
    m_busy = false;
    return 0;
}

// A dummy file that could not be read plays sine waves, which never end.
BOOL CMainFrameExt::IsPlaybackFinished()
{
    const INT64 records = m_engine->GetDummyRecordCount();
    return m_engine->IsDummyFilePlayback() && records > 0 && Host()->GetDataStore()->GetRecordCount() > 0
        && m_engine->GetScanCount() >= records && m_engine->GetNewScanCount() == 0;
}

// FALSE when the measurement ended inside the batch.
BOOL CMainFrameExt::HandleBatch(int)
{
    CMeasurementHost& host = *Host();
    host.MeasurementRun().SoundRequest[1] = 0;
    // The batch's buffers are kept from hand-over to hand-over.
    std::vector<CGetBuffer>& scans = m_batch;
    scans.clear();
    m_engine->FetchScans(scans);
    bool redraw = false;
    for (std::size_t i = 0; i < scans.size() && IsMeasuring(); ++i) {
        if (i == 0 && IsViewLive())
            redraw = true;
        if (!HandleScan(scans[i], static_cast<int>(i)))
            return FALSE;
    }
    // Set up once: setting up again would show the first page and undo every page switch.
    if (redraw && !IsRunningDisplayPrepared())
        SendToView(kStartupToMeasurementMessage);
    AutoChangePage(host.DisplayScan().GetTime());
    if (!host.IsLayoutChangeMode() && !host.IsDrawingSuspended())
        UpdateViews(CVexa95View::kHintNewScans);
    return TRUE;
}

BOOL CMainFrameExt::HandleScan(CGetBuffer& scan, int index)
{
    CMeasurementHost& host = *Host();
    CGetBuffer& display = host.DisplayScan();
    display.Assign(scan);
    if (host.GetDataStore()->GetRecordCount() == 0)
        OnFirstScan(display);
    if (index == 0 && IsViewLive())
        OnFirstOfBatch();
    if (m_recompileExpressions) {
        RecompileExpressions();
        m_recompileExpressions = 0;
    }
    if (!ApplyFileDivision(display))
        return FALSE;
    ComputeCalculationChannels(display);
    WriteScan(display);
    if (!IsMeasuring())
        return FALSE;
    if (CAlarmInfo* alarms = host.GetAlarmTable())
        alarms->Evaluate(display);
    return TRUE;
}

BOOL CMainFrameExt::IsRunningDisplayPrepared() const
{
    CFrameHost* frameHost = GetFrameHost();
    return frameHost != nullptr && frameHost->RuntimeFlags().DisplayPrepared ? TRUE : FALSE;
}

void CMainFrameExt::OnFirstScan(CGetBuffer& scan)
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    const CConditionInfo& header = *condition.GetCondition();
    const INT64 t = scan.GetTime();
    condition.StartTime = t;
    condition.LastScanTime = t;
    CZmDataFile* file = host.GetDataFile();
    if (IsRecording() && file->IsOpen() && file->GetRecordCount() == 0) {
        condition.FileStartTime = t;
        file->SetStartTime(t);
    }
    if (header.SaveInterval > header.Interval)
        m_saveClock = t * 1000;
    if (!IsMonitor()) {
        host.SharedMemory().SetStartTime(static_cast<std::int32_t>(condition.StartTime));
        host.SharedMemory().ClearMeasurementCounters();
    }
    if (host.HasLastValueFile())
        if (CDataMem* last = host.GetLastValueStore())
            last->ShiftTimes(t, 0);
}

void CMainFrameExt::OnFirstOfBatch()
{
    OnLiveView();
    CMeasurementHost& host = *Host();
    if (!host.IsSecondMonitorSwitch() || IsMonitor())
        return;
    // A monitor instance that already runs is left alone.
    const std::string monitorClass = GetFrameClassName() + "-2nd";
    if (win::FindWindow(monitorClass.c_str(), nullptr))
        return;
    std::string arguments = "-ME";
    if (host.GetInstanceNumber() > 0)
        arguments += FormatText(" -MW%d", host.GetInstanceNumber());
    StartProgram(win::GetProgramFilePath(), arguments);
}

BOOL CMainFrameExt::ApplyFileDivision(CGetBuffer& scan)
{
    CMeasurementHost& host = *Host();
    const SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    const INT64 t = scan.GetTime();
    if (info.Type == 1 || info.Type == 3) {
        if (t < m_windowEnd)
            return TRUE;
        OnBeforeFileSwitch();
        INT64 next = t;
        if (info.Type == 1) {
            next = SameDayAt(t, info.Type2StartHour, info.Type2StartMinute);
            if (info.Type2StartHour * 100 + info.Type2StartMinute < info.Type2EndHour * 100 + info.Type2EndMinute)
                next += kHandOverDay;
        }
        if (next <= t) {
            SwitchDataFile(t);
            return TRUE;
        }
        ComputeCalculationChannels(scan);
        WriteScan(scan);
        EndMeasurement();
        host.MeasurementRun().RestartPending = TRUE;
        return FALSE;
    }
    if (info.Type == 4 && info.FileSeparateHour > 0) {
        const std::tm local = LocalTimeOf(t);
        if (local.tm_min == 0 && local.tm_sec == 0 && scan.GetMilliseconds() == 0
            && local.tm_hour % info.FileSeparateHour == 0)
            SwitchDataFile(t);
    }
    return TRUE;
}

BOOL CMainFrameExt::CheckAutomaticStops(int count)
{
    CMeasurementHost& host = *Host();
    const SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    if (count > 0 && info.Type == 2) {
        const INT64 end = host.GetCurrentCondition()->StartTime + static_cast<INT64>(info.Type3Width * 3600);
        if (end <= host.DisplayScan().GetTime()) {
            EndMeasurement();
            return FALSE;
        }
    }
    if (m_stopAtNextHandOver) {
        EndMeasurement();
        return FALSE;
    }
    return TRUE;
}

void CMainFrameExt::ComputeCalculationChannels(CGetBuffer& scan)
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    const int calculated = condition.GetChannelCount(CConditionInfoAll::kCalculationChannels);
    if (IsMonitor() || calculated <= 0 || !m_calc)
        return;
    const BOOL saving = m_saveClock == 0 || scan.GetTimeMs() >= m_saveClock ? TRUE : FALSE;
    SetCalculatorInputs(scan, saving);
    OnBeforeEvaluation(m_calc.get(), scan);
    const INT64 records = host.GetDataStore()->GetRecordCount();
    const int failed = m_calc->Evaluate(&scan, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
        calculated, static_cast<DWORD>(records), static_cast<DWORD>(records >> 32), FALSE);
    if (failed != 0)
        ShowCalculatorError();
    QueueCalculatorOutputs();
}

std::string CMainFrameExt::ShowCalculatorError()
{
    int line = 0;
    const std::string text = m_calc->GetErrorLine(&line);
    std::string shown = FormatText("演算エラー %d行目:%s", line + 1, text.c_str());
    SetStatusText(shown);
    return shown;
}

void CMainFrameExt::SetCalculatorInputs(CGetBuffer& scan, BOOL saving)
{
    CMeasurementHost& host = *Host();
    CMeasurementRun& run = host.MeasurementRun();
    CAllLogger& devices = *host.GetDeviceList();
    for (const auto& [index, text] : run.DigitalOutputs) {
        CV4Logger* driver = devices.GetLogger(index);
        if (driver == nullptr)
            continue;
        const int number = !text.empty() && text[0] == 'I' ? std::atoi(text.c_str() + 1) + kOutputInputOffset
                                                           : std::atoi(text.c_str());
        m_calc->SetBitState(index, number, driver->GetDoManual(text) ? 1 : 0);
    }
    for (const auto& [index, channel] : run.AnalogOutputs)
        if (CV4Logger* driver = devices.GetLogger(index))
            m_calc->SetUnitValue(index, channel, driver->GetAoPreset(channel));

    const CConditionInfo& header = *host.GetCurrentCondition()->GetCondition();
    CDataMem& store = *host.GetDataStore();
    const INT64 t = scan.GetTimeMs();
    int firstMs = 0;
    const INT64 storeStart = store.GetRecordCount() > 0 ? store.GetFirstTime(&firstMs) * 1000LL + firstMs : t;
    const INT64 fileStart = host.GetDataFile()->GetStartTime() * 1000;
    m_calc->SetVariable("INTERVAL", header.Interval);
    m_calc->SetVariable("SAVE_INTERVAL", header.SaveInterval);
    m_calc->SetVariable("FILE_SAVEING", saving);
    m_calc->SetVariable("FILE_SAVING", saving);
    m_calc->SetVariable("POINT", static_cast<double>(store.GetRecordCount() + 1));
    m_calc->SetVariable("SAVEPOINT", static_cast<double>(run.WrittenRecordCount));
    m_calc->SetVariable("SAMPLING_TYPE", host.Settings().SamplingStart.Type);
    m_calc->SetVariable("TIME", static_cast<double>((t - storeStart) / 1000));
    m_calc->SetVariable("TIME_M", static_cast<double>(t - storeStart));
    m_calc->SetVariable("SAVETIME", static_cast<double>((t - fileStart) / 1000));
    m_calc->SetVariable("SAVETIME_M", static_cast<double>(t - fileStart));
}

void CMainFrameExt::QueueCalculatorOutputs()
{
    std::vector<CALC_REQUEST> requests;
    if (m_calc->TakeDoRequests(requests))
        for (const CALC_REQUEST& request : requests) {
            if (request.type == CALC_REQUEST::kCommandText)
                m_engine->QueueCommand(request.unit, request.text);
            else
                m_engine->QueueDoWrite(request.unit, request.point, request.value != 0);
        }
    std::vector<CALC_AO_REQUEST> outputs;
    if (m_calc->TakeAoRequests(outputs))
        for (const CALC_AO_REQUEST& output : outputs)
            m_engine->QueueAoWrite(output.unit, output.point, output.value);
}

void CMainFrameExt::RecompileExpressions()
{
    CMeasurementHost& host = *Host();
    if (!m_calc)
        return;
    std::vector<std::string> lines = host.GetCurrentCondition()->GetFormulas();
    host.ReplaceTagsInExpressions(host.GetCurrentCondition(), lines);
    m_calc->CompileProgram(lines);
}

void CMainFrameExt::WriteScan(CGetBuffer& scan)
{
    CMeasurementHost& host = *Host();
    const CConditionInfo& header = *host.GetCurrentCondition()->GetCondition();
    CDataMem& store = *host.GetDataStore();
    const bool due = m_saveClock == 0 || scan.GetTimeMs() >= m_saveClock;
    BOOL written = FALSE;
    if (!IsRecording()) {
        if (due) {
            store.AppendRecord(scan);
            written = TRUE;
        }
    } else {
        if (!host.GetDataFile()->IsOpen())
            ReopenForScan(scan);
        if (m_engine->IsDummyFilePlayback()) {
            written = AppendToFile(scan);
            store.AppendRecord(scan);
        } else if (due) {
            const int result = host.GetDataFile()->AppendRecord(scan, CZmDataFile::kMarkReopened);
            OnAfterWriteScan(scan);
            if (result < 0) {
                EndOnWriteFailure();
                return;
            }
            if (result > 0) {
                ++host.MeasurementRun().WrittenRecordCount;
                written = TRUE;
            }
            store.AppendRecord(scan);
        }
    }
    // The clock moves on in monitor-only runs too, so one scan per interval is kept.
    if (due && m_saveClock != 0)
        m_saveClock += header.SaveInterval;
    host.GetCurrentCondition()->LastScanTime = scan.GetTime();
    PublishScan(scan, written);
    CheckDiskSpace();
}

BOOL CMainFrameExt::AppendToFile(CGetBuffer& scan)
{
    CMeasurementHost& host = *Host();
    if (host.GetDataFile()->AppendRecord(scan, CZmDataFile::kMarkReopened) <= 0)
        return FALSE;
    ++host.MeasurementRun().WrittenRecordCount;
    return TRUE;
}

void CMainFrameExt::EndOnWriteFailure()
{
    EndMeasurement();
    ShowMessageBox(this, "ファイルの書き込みに失敗しました。", "エラー", MB_OK | MB_ICONERROR);
}

void CMainFrameExt::PublishScan(CGetBuffer& scan, BOOL written)
{
    CMeasurementHost& host = *Host();
    CSharedMemoryBlock& block = host.SharedMemory();
    if (IsMonitor() || !block.IsMapped())
        return;
    const DWORD status = scan.GetStatusFlags();
    if (!written)
        scan.SetStatusFlags(kNotSavedBit, CGetBuffer::kSetFlags);
    m_ringRecord.resize(static_cast<std::size_t>(scan.GetScanRecordSize()));
    scan.WriteRecord(m_ringRecord.data());
    scan.SetStatusFlags(status, CGetBuffer::kAssignFlags);
    block.PublishScanRecord(m_ringRecord.data(), static_cast<int>(m_ringRecord.size()),
        static_cast<int>(host.GetDataStore()->GetRecordCount()),
        static_cast<int>(host.MeasurementRun().WrittenRecordCount));
}

void CMainFrameExt::ReopenForScan(CGetBuffer& scan)
{
    CMeasurementHost& host = *Host();
    SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    const INT64 t = scan.GetTime();
    const std::string name = host.MakeDataFileName(t);
    std::snprintf(
        info.FileName, sizeof info.FileName, "%s", win::TruncateBytes(name, sizeof info.FileName - 1).c_str());
    OpenDataFile(DataFolderFor(t) + "/" + name);
    condition.FileStartTime = t;
    host.GetDataFile()->SetStartTime(t);
    if (condition.GetCondition()->SaveInterval > condition.GetCondition()->Interval)
        m_saveClock = scan.GetTimeMs();
    if (host.HasLastValueFile())
        RestartOnScan(scan);
}

// With previous values shown, the running display starts again at the scan.
void CMainFrameExt::RestartOnScan(CGetBuffer& scan)
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    CDataMem& store = *host.GetDataStore();
    const INT64 t = scan.GetTime();
    store.Reinit();
    condition.StartTime = t;
    store.ShiftTimes(t, 0);
    if (CDataMem* last = host.GetLastValueStore())
        last->ShiftTimes(t, 0);
    CSharedMemoryBlock& block = host.SharedMemory();
    if (!IsMonitor() && block.IsMapped()) {
        block.SetStartTime(static_cast<std::int32_t>(t));
        block.RestartRing();
        CGetBuffer copy(scan);
        copy.SetTime(0, 0);
        m_ringRecord.resize(static_cast<std::size_t>(copy.GetScanRecordSize()));
        copy.WriteRecord(m_ringRecord.data());
        block.PublishScanRecord(m_ringRecord.data(), static_cast<int>(m_ringRecord.size()),
            static_cast<int>(store.GetRecordCount()), static_cast<int>(host.MeasurementRun().WrittenRecordCount));
    }
    SendToView(CVexa95View::kTearDownRunningDisplay);
    SendToView(kStartupToMeasurementMessage);
    CFrameHost* frameHost = GetFrameHost();
    CGraphLayout* layout = frameHost != nullptr ? frameHost->GetCurrentLayout() : nullptr;
    SendToView(kShowPageMessage, layout != nullptr ? static_cast<WPARAM>(layout->GetCurrentPage()) : 0);
}

void CMainFrameExt::Housekeeping()
{
    CMeasurementHost& host = *Host();
    const CEnvironmentSettings& settings = host.Settings();
    const std::tm local = LocalTimeOf(CAcquisitionClock::Current().NowSeconds());
    if (!IsMonitor() && settings.FileDeleteFlag != 0 && local.tm_mday != m_lastDeleteCheckDay
        && local.tm_min > kDeletionStartMinute) {
        StartDeletionWorker();
        m_lastDeleteCheckDay = local.tm_mday;
    }
    RepeatAlarmSound();
    if (local.tm_min != m_lastMinute) {
        m_lastMinute = local.tm_min;
        WatchServer();
    }
}

void CMainFrameExt::RepeatAlarmSound()
{
    CMeasurementHost& host = *Host();
    const INT64 now = CAcquisitionClock::Current().NowSeconds();
    for (int k = 0; k < 2; ++k) {
        if (!host.MeasurementRun().SoundRequest[k])
            continue;
        if (now - m_lastSoundStart[k] < kSoundRepeatSeconds)
            continue;
        host.PlayAlarmSound();
        m_lastSoundStart[k] = now;
    }
}

void CMainFrameExt::WatchServer()
{
    CMeasurementHost& host = *Host();
    const std::string server
        = FormatText("%s/%s", host.GetProgramFolder().c_str(), host.GetServerProgramName().c_str());
    if (!win::FileExists(server) || host.IsServerRunning())
        return;
    const std::string arguments
        = host.GetInstanceNumber() > 0 ? FormatText("-MW%d", host.GetInstanceNumber()) : std::string();
    if (StartProgram(server, arguments))
        SetUnattendedMode(TRUE);
}

void CMainFrameExt::StartDeletionWorker()
{
    if (m_deletionRunning.load())
        return;
    if (m_deletionWorker.joinable())
        m_deletionWorker.join();
    m_deletionWorker = std::thread([this] { DeleteOldFilesWorker(); });
}

BOOL CMainFrameExt::StartProgram(const std::string& program, const std::string& arguments)
{
    return LaunchProgram(program, arguments);
}
