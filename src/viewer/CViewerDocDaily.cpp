#include "viewer/CViewerDoc.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileCondition.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CLoadProgress.h"
#include "viewer/CViewerApp.h"
#include "viewer/ListedChannels.h"
#include "win/io/FileSystem.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace {

constexpr int kDailyGrowthStep = 3600;

INT64 DayStart(INT64 time, int addDays = 0)
{
    const std::tm day = LocalTimeOf(time);
    return MakeTime64(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday + addDays, 0, 0, 0);
}

// Day after day, each day's files in the order the folder gives them; the
// pattern matches without regard to case, as day files come from Windows too.
std::vector<std::string> ListDailyFiles(const std::string& folder, INT64 start, INT64 end)
{
    std::vector<std::string> names;
    const std::tm last = LocalTimeOf(end);
    const INT64 lastDayEnd = MakeTime64(last.tm_year + 1900, last.tm_mon + 1, last.tm_mday, 23, 59, 59);
    for (INT64 day = DayStart(start); day <= lastDayEnd; day = DayStart(day, 1)) {
        const std::tm parts = LocalTimeOf(day);
        const std::string pattern
            = FormatText("%s/%04d%02d%02d*.SBD", folder.c_str(), parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday);
        for (const win::FileEntry& entry : win::FindFiles(pattern)) {
            if (!entry.isFolder)
                names.push_back(entry.name);
        }
    }
    return names;
}

int ProgressMinutes(INT64 start, INT64 end)
{
    return static_cast<int>(std::clamp<INT64>((end - start) / 60 + 1, 1, INT32_MAX));
}

} // namespace

// One scan of the loaded channels for every file: the store is laid out for
// it, and a channel that a later file lacks keeps the value it had.
struct CViewerDoc::DailyLoad {
    DailyLoad(CViewerApp& app, CDataMem& store, INT64 start, INT64 end)
        : App(app)
        , Store(store)
        , Start(start)
        , End(end)
    {
    }

    CViewerApp& App;
    CDataMem& Store;
    INT64 Start;
    INT64 End;
    CLoadProgress Progress;
    std::unique_ptr<CGetBuffer> Target;
    INT64 Minute = -1;
    bool Stopped = false;
};

BOOL CViewerDoc::LoadDailyFilesInRange(INT64 start, INT64 end, CDataMem& store)
{
    auto* app = dynamic_cast<CViewerApp*>(GetApp());
    if (app == nullptr || app->GetCurrentCondition() == nullptr)
        return FALSE;
    const std::string folder = app->Settings().DataPath;
    const std::vector<std::string> names = ListDailyFiles(folder, start, end);
    if (names.empty())
        return FALSE;
    DailyLoad load(*app, store, start, end);
    load.Progress.Open(ProgressMinutes(start, end));
    for (const std::string& name : names) {
        if (!LoadDailyFile(load, FormatText("%s/%s", folder.c_str(), name.c_str())) || load.Stopped)
            break;
    }
    load.Progress.Close();
    m_recordCount = static_cast<int>(store.GetRecordCount());
    if (m_recordCount < 1)
        return FALSE;
    CConditionInfoAll& condition = *app->GetCurrentCondition();
    condition.StartTime = store.GetRecordTime(0);
    condition.FileStartTime = condition.StartTime;
    return TRUE;
}

// FALSE when the load cannot go on (the store could not be prepared).
BOOL CViewerDoc::LoadDailyFile(DailyLoad& load, const std::string& path)
{
    const std::unique_ptr<CZmDataFile> file(NewDataFile());
    if (!file || !file->Open(path, CZmDataFile::kModeRead))
        return TRUE;
    AttachLayoutToView(load.App);
    CConditionInfoAll& condition = *load.App.GetCurrentCondition();
    condition.ClearName();
    if (!ReadDataFileCondition(*file, condition, load.App.GetCurrentLayout()) || condition.GetCondition() == nullptr) {
        WriteLog("データファイルの計測条件を読めません [%s]\n", path.c_str());
        file->Close();
        return TRUE;
    }
    load.App.DisplayScan().BuildLayout(ScanChannelsOf(condition));
    CGetBuffer source(ScanChannelsOf(condition));
    const std::vector<int>& channels = load.App.Selection().Channels;
    if (!channels.empty())
        KeepListedChannels(condition, channels);
    load.App.Settings().ActiveTitle = condition.GetCondition()->Title;
    DataFileSelection& selection = load.App.Selection();
    if (file->GetStartTime() > selection.StartTime)
        selection.StartTime = file->GetStartTime();
    load.Start = selection.StartTime;
    condition.StartTime = selection.StartTime;
    condition.FileStartTime = selection.StartTime;
    if (!load.Target) {
        load.Target = std::make_unique<CGetBuffer>(ScanChannelsOf(condition));
        if (load.Store.Init(kDailyGrowthStep, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
                condition.GetChannelCount(CConditionInfoAll::kCalculationChannels), condition.GetChannelList(),
                load.Target->GetScanRecordSize())
            == -1) {
            file->Close();
            ShowLoadMessage(kNoMemoryForRange);
            return FALSE;
        }
    }
    ReadDailyRecords(load, *file, source, channels);
    file->Close();
    return TRUE;
}

void CViewerDoc::ReadDailyRecords(
    DailyLoad& load, CZmDataFile& file, CGetBuffer& source, const std::vector<int>& channels)
{
    for (int index = std::max(file.FindRecordByTime64(load.Start, 0, 0), 0); file.ReadRecord(index, source) > 0;
         ++index) {
        const INT64 time = source.GetTime();
        if (time < load.Start)
            continue;
        if (time > load.End)
            return;
        const CGetBuffer* appended = &source;
        if (!channels.empty()) {
            CopyListedValues(source, channels, *load.Target);
            appended = load.Target.get();
        }
        if (load.Store.AppendRecord(*appended) == -1) {
            ShowLoadMessage(kNoMoreMemory);
            return;
        }
        if (time / 60 != load.Minute) {
            load.Minute = time / 60;
            if (load.Progress.Step()) {
                load.Stopped = true;
                return;
            }
        }
    }
}
