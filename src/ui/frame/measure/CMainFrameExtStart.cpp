// The start of a measurement: from the start command to the ticking engine
// and the armed hand-over timer.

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
#include "app/SharedMemoryLayout.h"
#include "calc/CCalc.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CAlarmInfo.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "ui/frame/measure/CSamplingStartDlg.h"
#include "win/dialogs/MessageBox.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowPositions.h"
#include "win/text/Cp932.h"

#include <cstring>
#include <ctime>

namespace {

constexpr INT64 kDay = 86400;
constexpr int kMaxChannels = 3000;
constexpr int kRecordsPerBlock = 3600;
constexpr DWORD kRemeasureRetryWait = 3000;

INT64 LocalTimeAt(INT64 day, int hour, int minute)
{
    const std::tm local = LocalTimeOf(day);
    return MakeTime64(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hour, minute, 0);
}

INT64 DropSeconds(INT64 time)
{
    return time - ((time % 60) + 60) % 60;
}

} // namespace

// A trail byte 0x5C of a double-byte character is no separator.
BOOL CMainFrameExt::IsPlainFileName(const std::string& name)
{
    if (name == "." || name == "..")
        return FALSE;
    for (std::size_t pos = 0; pos < name.size(); pos += win::CharLength(name, pos))
        if (name[pos] == '/' || name[pos] == '\\')
            return FALSE;
    return TRUE;
}

// F4 held with the start command stops a re-measure that is counting.
void CMainFrameExt::OnStartCommand()
{
    CMeasurementHost* counting = Host();
    if (counting && counting->MeasurementRun().RemeasureCount != 0
        && (win::GetKeyState(static_cast<int>(VK_F4)) & 0x8000)) {
        SendMessage(kStopRemeasureMessage);
        return;
    }
    m_startedByRequest = 0;
    if (CMeasurementHost* host = Host())
        host->ClearAlarmLatch();
    StartMeasurement();
}

BOOL CMainFrameExt::CheckDataFolder()
{
    CMeasurementHost& host = *Host();
    if (!host.Settings().DataPath.empty() || IsMonitor() || host.MeasurementRun().UnattendedStart)
        return TRUE;
    ShowMessageBox(this, "データ格納パスを指定してください", std::string(), MB_OK);
    host.SharedMemory().AddStatusBits(kSharedStatusStartFailed);
    return FALSE;
}

void CMainFrameExt::StartMeasurement()
{
    if (IsBusy())
        return;
    BOOL prepared = TRUE;
    WhileBusy([&] { prepared = RunStart(); });
    CMeasurementHost* host = Host();
    if (!prepared && !m_endAsked && host->Settings().ErrorRetry && host->MeasurementRun().RemeasureCount > 0)
        ContinueRemeasure();
}

BOOL CMainFrameExt::RunStart()
{
    CMeasurementHost* host = Host();
    if (host == nullptr || IsMeasuring() || host->GetCurrentCondition() == nullptr || host->GetDeviceList() == nullptr)
        return TRUE;
    CEnvironmentSettings& settings = host->Settings();
    CMeasurementRun& run = host->MeasurementRun();
    m_stopAtNextHandOver = 0;
    m_append = 0;
    if (settings.ErrorRetry)
        SetUnattendedMode(TRUE);
    if (!CheckDataFolder())
        return TRUE;
    CSharedMemoryBlock& block = host->SharedMemory();
    if (!IsMonitor()) {
        block.SetDataFolder(settings.DataPath);
        block.SetDataFileName(std::string());
        block.SetStatusWord(0);
    }
    m_lastMinute = -1;
    host->SetDataFilePath(std::string());
    if (host->IsLayoutChangeMode())
        SendToView(WM_COMMAND, kLeaveLayoutModeCommand);

    m_conditionLoadFailed = 0;
    if (!run.RestartPending) {
        if (!LoadMeasurementCondition()) {
            m_conditionLoadFailed = 1;
            if (m_engine->IsDummyFilePlayback())
                host->EndSimulation();
            return TRUE;
        }
        if (host->HasLastValueFile())
            host->LoadLastValueFile();
    }
    // A close asked during the start dialog ends the start as its Cancel would.
    if (m_endAsked)
        return TRUE;
    if (!win::FolderExists(settings.DataPath))
        CreateFolderPath(settings.DataPath);

    CConditionInfoAll& condition = *host->GetCurrentCondition();
    CConditionInfo& header = *condition.GetCondition();
    if (header.SaveInterval < header.Interval)
        header.SaveInterval = header.Interval;
    CGetBuffer& display = host->DisplayScan();
    display.BuildLayout(ScanChannelsOf(condition));
    header.HisMsg.Clear();
    header.HisAlm.Clear();

    const INT64 start = ComputeStartTime();
    if (!IsMonitor())
        block.WriteMeasurementLayout(static_cast<std::int32_t>(start),
            condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
            condition.GetChannelCount(CConditionInfoAll::kCalculationChannels), display.GetScanRecordSize());
    condition.StartTime = start;
    condition.FileStartTime = start;

    if (!CreateDrivers()) {
        host->GetDeviceList()->DeleteAll();
        return TRUE;
    }
    const win::CWaitCursor waiting;
    if (run.RemeasureNotice)
        run.RemeasureNotice->ShowWindow(SW_HIDE);
    m_decimals.assign(kMaxChannels, 0);
    m_engine->SetConditionSet(&condition);
    m_engine->SetDeviceList(host->GetDeviceList());
    m_engine->SetSharedMemory(&block);
    if (!PrepareDevices(host->GetDeviceList()->GetCount(), start, header.Interval, m_decimals)) {
        FailDevicePreparation();
        return FALSE;
    }
    if (run.RemeasureNotice) {
        run.RemeasureNotice->DestroyWindow();
        run.RemeasureNotice.reset();
    }
    run.RemeasureCount = 0;
    ApplyDecimals();
    if (!IsMonitor())
        PrepareCalculator();
    if (!IsRecording() || OpenFirstDataFile()) {
        if (BeginMeasurement() == 0) {
            AnnounceStart();
            return TRUE;
        }
        FailAfterOpen();
        return TRUE;
    }
    StopEngine();
    if (m_calc)
        m_calc->Reset();
    if (run.UnattendedStart)
        OnUnattendedStartFailed();
    if (CDataMem* last = host->GetLastValueStore())
        last->Free();
    host->GetDeviceList()->DeleteAll();
    return TRUE;
}

BOOL CMainFrameExt::IsRecording() const
{
    const CMeasurementHost* host = Host();
    return host != nullptr && const_cast<CMeasurementHost*>(host)->Settings().SamplingStart.MonitorOnly == 0 ? TRUE
                                                                                                             : FALSE;
}

INT64 CMainFrameExt::ChosenOrNow(INT64 now) const
{
    const SAMPLING_START_INFO& info = Host()->Settings().SamplingStart;
    if (info.StartYear <= 0)
        return now;
    return MakeTime64(info.StartYear, info.StartMonth, info.StartDay, info.StartHour, info.StartMinute, 0);
}

INT64 CMainFrameExt::ComputeStartTime()
{
    CMeasurementHost& host = *Host();
    SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    const INT64 now = CAcquisitionClock::Current().NowSeconds();
    INT64 start = now;
    switch (info.Type) {
    case 1:
        start = GetDailyWindowStart();
        break;
    case 3:
        start = GetPeriodStart();
        break;
    case 0:
    case 2:
    case 4:
        if (!IsMonitor() && !host.MeasurementRun().UnattendedStart) {
            start = ChosenOrNow(now);
            if (start < now)
                start = CSamplingThread::NextFullMinute(now);
        }
        break;
    default:
        start = CSamplingThread::NextFullMinute(now);
        std::snprintf(info.FileName, sizeof info.FileName, "%s",
            win::TruncateBytes(host.MakeDataFileName(start), sizeof info.FileName - 1).c_str());
        break;
    }
    if (start < now)
        start = now;
    if (host.MeasurementRun().RestartPending)
        std::snprintf(info.FileName, sizeof info.FileName, "%s",
            win::TruncateBytes(host.MakeDataFileName(start), sizeof info.FileName - 1).c_str());
    return start;
}

INT64 CMainFrameExt::GetDailyWindowStart()
{
    CMeasurementHost& host = *Host();
    SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    const INT64 current = CAcquisitionClock::Current().NowSeconds();
    const INT64 now = current + (host.MeasurementRun().RestartPending ? 20 : 0);
    INT64 start = LocalTimeAt(now, info.Type2StartHour, info.Type2StartMinute);
    INT64 end = LocalTimeAt(now, info.Type2EndHour, info.Type2EndMinute);
    if (start == end) {
        if (end <= now)
            end += kDay;
        if (start >= end)
            start -= kDay;
    }
    if (end <= now) {
        end += kDay;
        if (start < now)
            start += kDay;
    }
    m_windowEnd = end;
    if (start < current) {
        if (host.MeasurementRun().UnattendedStart) {
            start = now;
        } else {
            start = ChosenOrNow(current);
            if (start < now)
                start = DropSeconds(now) + 60;
        }
    }
    if (IsMonitor())
        info.MonitorOnly = 1;
    return start;
}

INT64 CMainFrameExt::GetPeriodStart()
{
    CMeasurementHost& host = *Host();
    SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    const INT64 current = CAcquisitionClock::Current().NowSeconds();
    const INT64 now = current + (host.MeasurementRun().RestartPending ? 20 : 60);
    INT64 start = DropSeconds(now);
    if (info.Type4NowStart != 0)
        m_windowEnd = now + static_cast<INT64>(info.Type4Width) * kDay;
    else
        m_windowEnd = LocalTimeAt(now, 0, 0) + kDay;
    if (start < current)
        start = current;
    if (IsMonitor())
        info.MonitorOnly = 1;
    return start;
}

BOOL CMainFrameExt::LoadMeasurementCondition()
{
    CMeasurementHost& host = *Host();
    CEnvironmentSettings& settings = host.Settings();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    std::vector<std::string> names;
    condition.ListConditions(names);
    if (names.empty()) {
        if (!IsMonitor())
            ShowMessageBox(this, "計測条件が登録されていません。", std::string(), MB_OK);
        return FALSE;
    }
    if (!IsMonitor() && !host.MeasurementRun().UnattendedStart) {
        if (!RunStartDialog(names, settings.SamplingStart, settings.ActiveTitle))
            return FALSE;
        host.SharedMemory().SetConditionName(settings.ActiveTitle);
    } else if (!ChooseUnattendedCondition(names)) {
        return FALSE;
    }
    const std::string path = FormatText("%s/%s.chn", host.GetProgramFolder().c_str(), settings.ActiveTitle.c_str());
    if (!IsPlainFileName(settings.ActiveTitle) || !win::FileExists(path)) {
        ShowMessageBox(this, FormatText("計測条件が見つかりません。(%s)", path.c_str()), std::string(), MB_OK);
        return FALSE;
    }
    CFrameHost* frameHost = GetFrameHost();
    CGraphLayout* layout = frameHost != nullptr ? frameHost->GetCurrentLayout() : nullptr;
    if (layout != nullptr)
        layout->SetView(GetActiveView());
    if (!condition.Load(settings.ActiveTitle, true, layout)) {
        ShowMessageBox(this, FormatText("計測条件の読み込みに失敗しました。(%s)", settings.ActiveTitle.c_str()),
            std::string(), MB_OK);
        return FALSE;
    }
    TakeRemark();
    return TRUE;
}

BOOL CMainFrameExt::ChooseUnattendedCondition(const std::vector<std::string>& names)
{
    CMeasurementHost& host = *Host();
    CEnvironmentSettings& settings = host.Settings();
    std::string& name = settings.ActiveTitle;
    if (name.empty() || !IsPlainFileName(name)
        || !win::FileExists(FormatText("%s/%s.chn", host.GetProgramFolder().c_str(), name.c_str())))
        name = names.front();
    SAMPLING_START_INFO& info = settings.SamplingStart;
    if (IsMonitor()) {
        const std::string shared = host.SharedMemory().GetConditionName();
        if (!shared.empty())
            name = shared;
        info.MonitorOnly = 1;
    } else {
        host.SharedMemory().SetConditionName(name);
    }
    const INT64 now = CAcquisitionClock::Current().NowSeconds();
    const std::tm local = LocalTimeOf(now);
    info.StartYear = static_cast<std::int16_t>(local.tm_year + 1900);
    info.StartMonth = static_cast<std::int16_t>(local.tm_mon + 1);
    info.StartDay = static_cast<std::int16_t>(local.tm_mday);
    info.StartHour = static_cast<std::int16_t>(local.tm_hour);
    info.StartMinute = static_cast<std::int16_t>(local.tm_min);
    if (!IsMonitor())
        std::snprintf(info.FileName, sizeof info.FileName, "%s",
            win::TruncateBytes(host.MakeDataFileName(now), sizeof info.FileName - 1).c_str());
    return TRUE;
}

void CMainFrameExt::TakeRemark()
{
    CMeasurementHost& host = *Host();
    const SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    std::string remark(info.Bikou, strnlen(info.Bikou, sizeof info.Bikou));
    const std::size_t feed = remark.find('\n');
    if (feed != std::string::npos && (feed == 0 || remark[feed - 1] != '\r')) {
        std::string converted;
        for (char c : remark) {
            if (c == '\n')
                converted += '\r';
            converted += c;
        }
        remark = converted;
    }
    host.GetCurrentCondition()->GetCondition()->Comment = remark;
}

BOOL CMainFrameExt::RunStartDialog(
    const std::vector<std::string>& names, SAMPLING_START_INFO& info, const std::string& conditionName)
{
    CMeasurementHost& host = *Host();
    info.MonitorOnly = host.Settings().MonitorModeStart;
    if (!ShowStartDialog(names, info, conditionName))
        return FALSE;
    if (info.MonitorOnly != 0)
        return TRUE;
    const std::string name(info.FileName, strnlen(info.FileName, sizeof info.FileName));
    std::string path = FormatText("%s/%s", host.Settings().DataPath.c_str(), name.c_str());
    if (name.find('.') == std::string::npos)
        path += ".SBD";
    if (!win::FileExists(path))
        return TRUE;
    return ShowMessageBox(this, "同一のファイルが存在します。追加書き込みを行いますか？", "確認",
               MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)
            == IDOK
        ? TRUE
        : FALSE;
}

// The chosen condition becomes the application's current one, which the
// start loads next.
BOOL CMainFrameExt::ShowStartDialog(
    const std::vector<std::string>& names, SAMPLING_START_INFO& info, const std::string& conditionName)
{
    std::string chosen = conditionName;
    CSamplingStartDlg dialog(names, &info, chosen, this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    dialog.GetSamplingInfo(info);
    Host()->Settings().ActiveTitle = chosen;
    return TRUE;
}

// An instrument that cannot be made ends the start: the others' channels
// would take its place in the records.
BOOL CMainFrameExt::CreateDrivers()
{
    CMeasurementHost& host = *Host();
    CAllLogger& devices = *host.GetDeviceList();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    devices.DeleteAll();
    for (int kind : condition.GetCondition()->RecorderType) {
        CV4Logger* driver = host.CreateLogger(kind);
        if (driver == nullptr) {
            WriteLog("測定器を作成できません [%d]\n", kind);
            return FALSE;
        }
        devices.AddLogger(driver);
    }
    devices.LoadLoggerFiles(host.GetProgramFolder(), condition.GetName());
    return TRUE;
}

BOOL CMainFrameExt::PrepareDevices(int deviceCount, INT64 startTime, int interval, std::vector<int>& decimals)
{
    if (PrepareEngine(deviceCount, startTime, interval, decimals) >= 0)
        return TRUE;
    CMeasurementHost& host = *Host();
    if (!host.MeasurementRun().RemeasureActive)
        host.SharedMemory().MarkStartFailed();
    return FALSE;
}

void CMainFrameExt::FailDevicePreparation()
{
    CMeasurementHost& host = *Host();
    CMeasurementRun& run = host.MeasurementRun();
    if (run.UnattendedStart)
        OnUnattendedStartFailed();
    if (CDataMem* last = host.GetLastValueStore())
        last->Free();
    host.GetDeviceList()->DeleteAll();
}

void CMainFrameExt::ContinueRemeasure()
{
    CMeasurementHost& host = *Host();
    CMeasurementRun& run = host.MeasurementRun();
    const int limit = host.Settings().ErrorRetryNum;
    if (limit > 0 && run.RemeasureCount >= static_cast<UINT>(limit)) {
        WriteLog("再計測開始処理を終了しました。%u回\n", run.RemeasureCount);
        run.EndRemeasureCycle();
        return;
    }
    ++run.RemeasureCount;
    OpenRemeasureNotice(FormatText("再計測開始中...[%u回目]", run.RemeasureCount));
    WaitWhileRemeasuring(kRemeasureRetryWait);
    if (GetSafeHwnd() != nullptr && run.RemeasureCount != 0)
        PostMessage(WM_COMMAND, kStartCommand, 0);
}

void CMainFrameExt::ApplyDecimals()
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    CGetBuffer& display = host.DisplayScan();
    const int measured = condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    std::vector<short> shared(kSharedMemoryDecimalsCount, 0);
    const bool fromBlock = IsMonitor() && host.SharedMemory().IsMapped();
    if (fromBlock)
        host.SharedMemory().GetChannelDecimals(shared.data(), kSharedMemoryDecimalsCount);
    for (int channel = 0; channel < measured && channel < kMaxChannels; ++channel) {
        const int decimals = fromBlock
            ? shared[static_cast<std::size_t>(channel)]
            : (static_cast<std::size_t>(channel) < m_decimals.size() ? m_decimals[channel] : 0);
        if (IsMonitor() && !fromBlock)
            continue;
        if (CDispChannelInfo* info = condition.GetChannel(channel))
            info->SetDecimals(decimals);
        display.SetChannelDecimals(channel, decimals);
    }
}

void CMainFrameExt::PrepareCalculator()
{
    if (!m_calc)
        return;
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    std::vector<std::string> lines = condition.GetFormulas();
    host.ReplaceTagsInExpressions(&condition, lines);
    const int failed = m_calc->Compile(lines, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
        m_decimals.data(), host.GetDataStore(), GetSafeHwnd(), 0);
    // The measurement goes on with its computation channels empty; the user must see why.
    if (failed != 0)
        WriteLog("%s\n", ShowCalculatorError().c_str());
    OnCalculatorReady(m_calc.get());
}

std::string CMainFrameExt::DataFolderFor(INT64 time)
{
    CMeasurementHost& host = *Host();
    std::string folder = host.Settings().DataPath;
    const std::string dated = host.MakeDateFolderName(host.GetDateFolderMode(), time);
    if (!dated.empty()) {
        folder += "/" + dated;
        if (!win::FolderExists(folder))
            CreateFolderPath(folder);
    }
    return folder;
}

BOOL CMainFrameExt::OpenFirstDataFile()
{
    CMeasurementHost& host = *Host();
    const SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    const std::string name(info.FileName, strnlen(info.FileName, sizeof info.FileName));
    const std::string folder = DataFolderFor(host.GetCurrentCondition()->StartTime);
    return OpenDataFile(folder + "/" + name);
}

void CMainFrameExt::FailAfterOpen()
{
    CMeasurementHost& host = *Host();
    CZmDataFile* file = host.GetDataFile();
    if (file != nullptr && file->IsOpen()) {
        const std::string path = file->GetPath();
        CloseDataFile();
        // Only a file this start made goes; one it appended to keeps its records.
        if (m_createdDataFile)
            win::DeleteFile(path);
    }
    StopEngine();
    if (!IsMonitor()) {
        if (m_calc)
            m_calc->Reset();
        host.SharedMemory().AddStatusBits(kSharedStatusStartFailed);
    }
    if (host.MeasurementRun().UnattendedStart)
        OnUnattendedStartFailed();
    if (CDataMem* last = host.GetLastValueStore())
        last->Free();
    host.GetDeviceList()->DeleteAll();
    host.SetMeasuring(FALSE);
    ShowMessageBox(this, "計測開始に失敗しました。", std::string(), MB_OK);
}

void CMainFrameExt::AnnounceStart()
{
    CMeasurementHost& host = *Host();
    host.SetPresetMessages(std::vector<std::string>(host.GetCurrentCondition()->GetCondition()->PresetMessages.begin(),
        host.GetCurrentCondition()->GetCondition()->PresetMessages.end()));
    FillMessageCombo(FALSE);
    SendMessage(kProgramState, kMeasurementStarted);
    if (!IsMonitor())
        WriteLog(m_startedByRequest ? "計測開始(通信)\n" : "計測開始(手動)\n");
}

void CMainFrameExt::ReadAlarmFileNumber()
{
    CMeasurementHost& host = *Host();
    host.SetAlarmFileNumber(0);
    if (!IsRecording())
        return;
    const std::string path = host.GetDataFilePath();
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::string stem
        = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
    const std::string title = slash != std::string::npos ? stem.substr(slash + 1) : stem;
    std::vector<std::string> files;
    ListFiles(stem + "*.ALM", files);
    int highest = 0;
    for (const std::string& file : files) {
        std::string name = file.substr(file.rfind('/') + 1);
        name = name.substr(0, name.rfind('.'));
        std::size_t skip = 0;
        while (skip < name.size() && title.find(name[skip]) != std::string::npos)
            ++skip;
        while (skip < name.size() && name[skip] == '-')
            ++skip;
        highest = std::max(highest, std::atoi(name.c_str() + skip));
    }
    // The numbered logs of this build continue their numbering too.
    std::vector<std::string> logs;
    ListFiles(stem + "ALM-*.csv", logs);
    const std::size_t numberAt = title.size() + 4;
    for (const std::string& file : logs) {
        const std::string name = file.substr(file.rfind('/') + 1);
        if (name.size() > numberAt)
            highest = std::max(highest, std::atoi(name.c_str() + numberAt));
    }
    host.SetAlarmFileNumber(highest);
}

void CMainFrameExt::FillOutputLists()
{
    CMeasurementHost& host = *Host();
    CMeasurementRun& run = host.MeasurementRun();
    run.AnalogOutputs.clear();
    run.DigitalOutputs.clear();
    CAllLogger& devices = *host.GetDeviceList();
    for (int index = 0; index < devices.GetCount(); ++index) {
        CV4Logger* driver = devices.GetLogger(index);
        if (driver == nullptr)
            continue;
        std::vector<std::string> numbers;
        driver->GetAoChannelNumbers(numbers, 2);
        for (const std::string& number : numbers)
            run.AnalogOutputs.emplace_back(index, std::atoi(number.c_str()));
        std::vector<std::string> texts;
        driver->GetDoChannelList(texts, 2);
        for (const std::string& text : texts)
            run.DigitalOutputs.emplace_back(index, text);
    }
}

void CMainFrameExt::ReleaseChildWindows()
{
    CFrameHost* frameHost = GetFrameHost();
    CGraphLayout* startup = frameHost != nullptr ? frameHost->GetBootLayout() : nullptr;
    if (startup == nullptr)
        return;
    for (int page = 0; page < startup->GetPageCount(); ++page)
        for (int index = 0; index < startup->GetObjectCount(page); ++index)
            if (CDisplayObjectInfo* object = startup->GetObject(page, index)) {
                object->ShowChildWindows(FALSE);
                object->DestroyChildWindows();
            }
}

BOOL CMainFrameExt::PrepareDataStore()
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    CDataMem* store = host.GetDataStore();
    const int recordSize = host.DisplayScan().GetScanRecordSize();
    if (store == nullptr
        || store->Init(kRecordsPerBlock, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
               condition.GetChannelCount(CConditionInfoAll::kCalculationChannels), condition.GetChannelList(),
               recordSize)
            == -1) {
        win::MessageBox(GetSafeHwnd(), "空きメモリが足りません", "エラー", MB_OK);
        return FALSE;
    }
    store->SetMaxRecordsForMemory(host.GetRecordStoreSize());
    return TRUE;
}

int CMainFrameExt::BeginMeasurement()
{
    if (m_handOverTimer != 0)
        return -1;
    if (IsMeasuring())
        return 0;
    CMeasurementHost& host = *Host();
    CEnvironmentSettings& settings = host.Settings();
    CMeasurementRun& run = host.MeasurementRun();
    m_engine->SetErrorRetry(settings.ErrorRetry ? 1 : 0);
    ReadAlarmFileNumber();
    FillOutputLists();
    run.RestartPending = FALSE;
    ReleaseChildWindows();
    if (!PrepareDataStore())
        return -1;
    const INT64 nowMs = CAcquisitionClock::Current().NowMilliseconds();
    const std::tm local = LocalTimeOf(nowMs / 1000);
    m_lastDeleteCheckDay = local.tm_mday;
    run.WrittenRecordCount = 0;
    m_saveClock = 0;
    ResetAutoPageChange();
    const CConditionInfo& header = *host.GetCurrentCondition()->GetCondition();
    if (m_append) {
        host.GetDataStore()->LoadFile(host.GetDataFilePath());
        if (header.SaveInterval > header.Interval)
            m_saveClock = nowMs;
    }
    if (!OnBeforeStart())
        return -1;
    m_handOverTimer = SetTimer(kHandOverTimer, kHandOverPeriod);
    host.SetMeasuring(TRUE);
    m_engine->Start();
    if (!IsMonitor())
        host.SharedMemory().MarkMeasurementBegun();
    run.UnattendedStart = FALSE;
    if (settings.BackupDrive > 64)
        m_backupTimer = SetTimer(kBackupTimer, kBackupPeriod);
    if (!IsMonitor())
        if (CAlarmInfo* alarms = host.GetAlarmTable())
            alarms->AcknowledgeAll();
    if (m_append)
        m_engine->MarkStarted();
    return 0;
}
