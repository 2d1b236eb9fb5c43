// The data files of a recording measurement: opening (new, appended or moved
// aside), switching, closing, the disk-space warning, the deletion of old
// files and the daily backup.

#include "ui/frame/measure/CMainFrameExt.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileUpkeep.h"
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
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisAlmDat.h"
#include "model/CHisMsgDat.h"
#include "model/ScanChannels.h"
#include "ui/frame/measure/CMeasurementHost.h"
#include "ui/frame/measure/CMeasurementRun.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"
#include "win/system/MessageBeep.h"
#include "win/text/Cp932.h"

#include <cstring>
#include <ctime>

namespace {

constexpr INT64 kDay = 86400;
constexpr UINT64 kSpaceWarningMiB = 500;
constexpr UINT64 kBackupSpaceMiB = 30;
constexpr int kKeptMessages = 1000;
constexpr int kKeptAlarms = 300;

bool HasExtension(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

std::string FileTitle(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos ? name.substr(0, dot) : name;
}

} // namespace

int CMainFrameExt::SwitchDataFile(INT64 time)
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    CConditionInfo& header = *condition.GetCondition();
    SAMPLING_START_INFO& info = host.Settings().SamplingStart;
    CSharedMemoryBlock& block = host.SharedMemory();
    CGetBuffer& display = host.DisplayScan();
    if (IsRecording()) {
        CDataMem& store = *host.GetDataStore();
        const INT64 newest = store.GetRecordCount() > 0 ? store.GetRecordTimeMs(store.GetRecordCount() - 1) : -1;
        if (m_saveClock != 0 && newest < display.GetTimeMs()) {
            m_saveClock = display.GetTimeMs();
            ComputeCalculationChannels(display);
            WriteScan(display);
        }
        CloseDataFile();
        if (!IsMonitor())
            block.SetDataFileName(std::string());
    }
    host.SetAlarmFileNumber(0);
    host.MeasurementRun().WrittenRecordCount = 0;
    m_saveClock = header.SaveInterval > header.Interval ? time * 1000 : 0;
    const std::string name = host.MakeDataFileName(time);
    std::snprintf(
        info.FileName, sizeof info.FileName, "%s", win::TruncateBytes(name, sizeof info.FileName - 1).c_str());
    if (!IsMonitor())
        block.SetDataFileName(name);
    if (info.Type == 1) {
        const std::tm local = LocalTimeOf(time);
        m_windowEnd = MakeTime64(
            local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, info.Type2EndHour, info.Type2EndMinute, 0);
        if (time >= m_windowEnd)
            m_windowEnd += kDay;
    } else if (info.Type == 3) {
        m_windowEnd = time + static_cast<INT64>(info.Type4Width) * kDay;
    }
    if (IsRecording() && !OpenDataFile(DataFolderFor(time) + "/" + name))
        return -1;
    header.HisMsg.KeepLast(kKeptMessages);
    header.HisAlm.KeepLast(kKeptAlarms);
    if (IsRecording()) {
        condition.FileStartTime = time;
        CZmDataFile& file = *host.GetDataFile();
        file.SetStartTime(time);
        if (CConditionInfo* held = file.GetCondition()) {
            held->HisMsg.Clear();
            held->HisAlm.Clear();
        }
    }
    if (!IsMonitor()) {
        block.SetStartTime(static_cast<std::int32_t>(time));
        block.AddStatusBits(kSharedStatusNewDataFile);
    }
    return 0;
}

BOOL CMainFrameExt::OpenDataFile(const std::string& path)
{
    CMeasurementHost& host = *Host();
    m_append = 0;
    m_createdDataFile = false;
    if (path.empty()) {
        host.SetDataFilePath(path);
        return FALSE;
    }
    const std::string full = HasExtension(path) ? path : path + ".SBD";
    host.SetDataFilePath(full);
    const BOOL opened = win::FileExists(full) ? OpenExistingDataFile(full) : CreateNewDataFile(full);
    if (!opened)
        return FALSE;
    if (!IsMonitor()) {
        const std::size_t slash = full.rfind('/');
        host.SharedMemory().SetDataFileName(slash != std::string::npos ? full.substr(slash + 1) : full);
    }
    return TRUE;
}

BOOL CMainFrameExt::CreateNewDataFile(const std::string& path)
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    if (!host.GetDataFile()->Open(path, CZmDataFile::kModeCreate, condition.GetCondition(), &condition.GetChannelList(),
            &condition.GetFormulas(), host.DisplayScan().GetScanRecordSize()))
        return FailOpen(FormatText("ファイルがオープンできません [%s]", path.c_str()));
    m_createdDataFile = true;
    return TRUE;
}

BOOL CMainFrameExt::OpenExistingDataFile(const std::string& path)
{
    CMeasurementHost& host = *Host();
    CZmDataFile& file = *host.GetDataFile();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    if (!file.Open(path, CZmDataFile::kModeAppend, condition.GetCondition(), &condition.GetChannelList(),
            &condition.GetFormulas(), host.DisplayScan().GetScanRecordSize()))
        return FailOpen(FormatText("ファイルがオープンできません [%s]", path.c_str()));
    std::string difference;
    if (!CompareWithCondition(difference)) {
        WriteLog("%s", difference.c_str());
        file.Close();
        // The old file stays whole when it cannot be moved: nothing is truncated.
        if (MoveDataFileAside(path, host.Settings().DataPath).empty())
            return FailOpen(FormatText("ファイルがオープンできません [%s]", path.c_str()));
        return CreateNewDataFile(path);
    }
    return PrepareAppend(path);
}

BOOL CMainFrameExt::CompareWithCondition(std::string& difference)
{
    CMeasurementHost& host = *Host();
    CZmDataFile& file = *host.GetDataFile();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    const int measured = condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int calculated = condition.GetChannelCount(CConditionInfoAll::kCalculationChannels);
    if (file.GetChannelMax() != measured || file.GetCalcChannelMax() != calculated) {
        difference = "チャネル数が違うためファイルを切り替えました\n";
        return FALSE;
    }
    for (int index = 0; index < measured + calculated; ++index) {
        const CDispChannelInfo* stored = file.GetChannel(index);
        const CDispChannelInfo* wanted = condition.GetChannel(index);
        if (stored == nullptr || wanted == nullptr || stored->GetDecimals() != wanted->GetDecimals()
            || stored->DataType != wanted->DataType) {
            difference = "チャネル情報が違うためファイルを切り替えました\n";
            return FALSE;
        }
    }
    if (file.GetRecordSize() != host.DisplayScan().GetScanRecordSize()) {
        difference = "レコードサイズが違うためファイルを切り替えました\n";
        return FALSE;
    }
    return TRUE;
}

BOOL CMainFrameExt::PrepareAppend(const std::string& path)
{
    CMeasurementHost& host = *Host();
    CZmDataFile& file = *host.GetDataFile();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    if (file.IsSettingsAfterRecords()) {
        file.Close();
        const int result = NormaliseDataFile(path);
        if (result < 0)
            return FailOpen(FormatText("追加書込みでファイルの正規化に失敗しました。[%s][%d]", path.c_str(), result));
        if (!file.Open(path, CZmDataFile::kModeAppend, condition.GetCondition(), &condition.GetChannelList(),
                &condition.GetFormulas(), host.DisplayScan().GetScanRecordSize()))
            return FailOpen(FormatText("ファイルがオープンできません [%s]", path.c_str()));
    }
    KeepFileHistories(*condition.GetCondition());
    file.SetCondition(*condition.GetCondition());
    TakeLastValues();
    m_append = 1;
    return TRUE;
}

// The file's earlier messages and alarms stay in it: they come into the running condition's histories ahead of
// its own, which the file takes over now and again when it closes.
void CMainFrameExt::KeepFileHistories(CConditionInfo& header)
{
    const CConditionInfo* held = Host()->GetDataFile()->GetCondition();
    if (held == nullptr)
        return;
    CHisMsgInfo messages;
    messages.CopyFrom(held->HisMsg);
    for (int i = 0; i < header.HisMsg.GetCount(); ++i)
        messages.AddCopy(*header.HisMsg.GetAt(i));
    messages.SortByTime(FALSE);
    header.HisMsg.CopyFrom(messages);
    CHisAlmInfo alarms;
    alarms.CopyFrom(held->HisAlm);
    for (int i = 0; i < header.HisAlm.GetCount(); ++i)
        alarms.AddCopy(*header.HisAlm.GetAt(i));
    header.HisAlm.CopyFrom(alarms);
}

// The calculation channels go on from the values the file ends with.
void CMainFrameExt::TakeLastValues()
{
    CMeasurementHost& host = *Host();
    CConditionInfoAll& condition = *host.GetCurrentCondition();
    CGetBuffer last(ScanChannelsOf(condition));
    if (!m_calc || host.GetDataFile()->ReadRecord(-1, last) <= 0)
        return;
    const int measured = condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int calculated = condition.GetChannelCount(CConditionInfoAll::kCalculationChannels);
    for (int j = 0; j < calculated; ++j)
        m_calc->SetVariable(FormatText("CH%d", j + 1), last.GetChannelValue(measured + j));
}

BOOL CMainFrameExt::FailOpen(const std::string& text)
{
    ShowMessageBox(this, text, std::string(), MB_OK);
    if (m_calc)
        m_calc->Reset();
    Host()->SharedMemory().AddStatusBits(kSharedStatusStartFailed);
    return FALSE;
}

BOOL CMainFrameExt::CloseDataFile()
{
    CMeasurementHost& host = *Host();
    CZmDataFile& file = *host.GetDataFile();
    if (!file.IsOpen())
        return 0;
    CConditionInfo& header = *host.GetCurrentCondition()->GetCondition();
    if (header.IsChanged()) {
        file.SetCondition(header);
        file.PruneHistories();
    }
    return file.Close();
}

int CMainFrameExt::NormaliseDataFile(const std::string& path)
{
    return NormaliseDataFileForAppend(path);
}

void CMainFrameExt::CheckDiskSpace()
{
    CMeasurementHost& host = *Host();
    const UINT64 free = GetFreeSpaceMiB(host.Settings().DataPath);
    if (free < kSpaceWarningMiB) {
        const std::string text = FormatText("ディスク残量が残り%lluMBです。", static_cast<unsigned long long>(free));
        SetStatusText(m_textToggle ? std::string("計測を終了してください。") : text);
        const int minute = LocalTimeOf(CAcquisitionClock::Current().NowSeconds()).tm_min;
        if (minute != m_lastBeepMinute) {
            win::MessageBeep(MB_ICONQUESTION);
            m_lastBeepMinute = minute;
        }
        m_spaceWarning = true;
    } else if (m_spaceWarning) {
        SetStatusText("    ");
        m_spaceWarning = false;
    }
    m_textToggle = !m_textToggle;
}

int CMainFrameExt::DeleteOldDataFiles(BOOL test)
{
    CMeasurementHost& host = *Host();
    const CEnvironmentSettings& settings = host.Settings();
    if (settings.FileDeleteFlag == 0 || settings.FileDeleteDays < 1)
        return 0;
    const INT64 limit = CAcquisitionClock::Current().NowSeconds() - static_cast<INT64>(settings.FileDeleteDays) * kDay;
    std::vector<std::string> folders { settings.DataPath };
    for (const win::FileEntry& entry : win::FindFiles(settings.DataPath + "/*"))
        if (entry.isFolder)
            folders.push_back(settings.DataPath + "/" + entry.name);
    for (const std::string& folder : folders) {
        if (!test && !IsMeasuring())
            return 0;
        for (const win::FileEntry& entry : win::FindFiles(folder + "/*.sbd")) {
            if (entry.isFolder || entry.modified >= limit)
                continue;
            if (test)
                return 1;
            const std::string path = folder + "/" + entry.name;
            if (!win::DeleteFile(path))
                WriteLog("自動削除エラー:%s\n", path.c_str());
            const std::string title = FileTitle(entry.name);
            for (const std::string& pattern : { title + "*.ALM", title + "ALM*.csv" })
                for (const win::FileEntry& companion : win::FindFiles(folder + "/" + pattern))
                    if (!companion.isFolder && !win::DeleteFile(folder + "/" + companion.name))
                        WriteLog("自動削除エラー:%s\n", (folder + "/" + companion.name).c_str());
            if (!IsMeasuring())
                return 0;
        }
    }
    return 0;
}

int CMainFrameExt::DeleteOldFilesWorker()
{
    bool expected = false;
    if (!m_deletionRunning.compare_exchange_strong(expected, true))
        return 0;
    DeleteOldDataFiles(FALSE);
    m_deletionRunning = false;
    return 0;
}

void CMainFrameExt::OnBackupTimer()
{
    if (m_backupRunning)
        return;
    CMeasurementHost& host = *Host();
    const CEnvironmentSettings& settings = host.Settings();
    CMeasurementRun& run = host.MeasurementRun();
    const INT64 now = CAcquisitionClock::Current().NowSeconds();
    const int today = LocalTimeOf(now).tm_mday;
    if (today == run.LastBackupDay || host.GetDataStore()->GetRecordCount() == 0 || settings.BackupDrive < 'A')
        return;
    m_backupRunning = true;
    if (!RunBackup())
        return;
    m_backupRunning = false;
}

// FALSE when the operator gave up on the drive: no backup until the next run.
BOOL CMainFrameExt::RunBackup()
{
    CMeasurementHost& host = *Host();
    const CEnvironmentSettings& settings = host.Settings();
    const std::string drive = GetDriveFolder(settings.BackupDrive);
    while ((drive.empty() ? 0 : GetFreeSpaceMiB(drive)) < kBackupSpaceMiB) {
        // A notice that closed itself answers 0, which counts as Cancel.
        if (ShowMessageBox(nullptr,
                "バックアップ用ディスクの容量が足りません。ディスクを交換してＯＫボタンを押して下さい", "警告",
                MB_OKCANCEL)
            != IDOK)
            return FALSE;
    }
    const INT64 now = CAcquisitionClock::Current().NowSeconds();
    const std::tm yesterday = LocalTimeOf(now - kDay);
    const std::vector<win::FileEntry> files = win::FindFiles(FormatText("%s/%04d%02d%02d*.SBD",
        settings.DataPath.c_str(), yesterday.tm_year + 1900, yesterday.tm_mon + 1, yesterday.tm_mday));
    if (files.empty())
        return TRUE;
    const std::string target = FormatText("%s/%04d%02d", drive.c_str(), yesterday.tm_year + 1900, yesterday.tm_mon + 1);
    CreateFolderPath(target);
    for (const win::FileEntry& file : files)
        if (!file.isFolder)
            win::CopyFile(settings.DataPath + "/" + file.name, target + "/" + file.name, true);
    host.MeasurementRun().LastBackupDay = LocalTimeOf(now).tm_mday;
    return TRUE;
}
