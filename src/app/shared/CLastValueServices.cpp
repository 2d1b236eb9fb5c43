/*
 * Reads the records of an earlier data file into a store and moves their times to the newest
 * record of the current store. LoadLastValueFile runs the steps in a fixed order: open, condition,
 * records, close, time shift. The record step sizes the store from the condition, so the condition
 * has to come first. The progress window spans the whole run and also carries the question whether
 * to stop.
 */
#include "app/shared/CLastValueServices.h"
#include "model/ScanChannels.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileCondition.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/CProgressDlg.h"
#include "win/kernel/DialogResults.h"

#include <memory>

namespace {

const char* const kProgressTitle = "前回値データファイル読み込み中...";
const char* const kStopQuestion = "ファイルの読み込みを中止しますか？";
// The progress steps once per this many records.
constexpr int kRecordsPerStep = 10;

} // namespace

// Supplies a progress window that lives for this one call and leaves the work to the other
// overload.
BOOL CLastValueServices::LoadLastValueFile(
    const std::string& path, CConditionInfoAll& condition, CDataMem& store, CDataMem* current) const
{
    CProgressDlg progress;
    return LoadLastValueFile(path, condition, store, current, progress);
}

BOOL CLastValueServices::LoadLastValueFile(const std::string& path, CConditionInfoAll& condition, CDataMem& store,
    CDataMem* current, CProgressDlg& progress) const
{
    // Created before the file is opened and destroyed at the single exit, so the window goes away
    // on failure too.
    progress.Create();
    progress.SetStep(1);
    progress.SetWindowText(kProgressTitle);
    const std::unique_ptr<CZmDataFile> file(NewDataFile());
    BOOL read = FALSE;
    if (file && file->Open(path, CZmDataFile::kModeRead)) {
        // Fills the channel counts and channel list that ReadRecords uses to lay out the store.
        ReadConditionFrom(*file, condition);
        ReadRecords(*file, condition, store, progress);
        file->Close();
        // The shift comes last because it works on the records already in the store.
        ShiftToNewest(store, current);
        read = TRUE;
    } else {
        WriteLog("前回値データファイルを開けません [%s]\n", path.c_str());
    }
    progress.DestroyWindow();
    return read;
}

void CLastValueServices::ReadConditionFrom(CZmDataFile& file, CConditionInfoAll& condition)
{
    if (!ReadDataFileCondition(file, condition))
        WriteLog("前回値データファイルの条件を読めません [%s]\n", file.GetPath().c_str());
}

void CLastValueServices::ReadRecords(
    CZmDataFile& file, const CConditionInfoAll& condition, CDataMem& store, CProgressDlg& progress)
{
    // The scan buffer is built from the file's own condition, not from the running measurement,
    // and is reused for all records of the loop.
    const auto scan = std::make_unique<CGetBuffer>(ScanChannelsOf(condition));
    const int count = file.GetRecordCount();
    // Init reports success with 0. One record more than the file holds is asked for, so 95 records
    // reserve 96.
    if (store.Init(count + 1, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
            condition.GetChannelCount(CConditionInfoAll::kCalculationChannels), condition.GetChannelList(),
            scan->GetScanRecordSize())
        != 0) {
        WriteLog("前回値データの領域を確保できません (%d レコード)\n", count + 1);
        return;
    }
    // With 95 records the range is 9, and the loop steps at records 10, 20 and so on up to 90.
    progress.SetRange(0, count / kRecordsPerStep);
    for (int i = 0; i < count; ++i) {
        // A record that cannot be read is left out, so the store may end up with fewer records
        // than the file.
        if (file.ReadRecord(i, *scan) > 0)
            store.AppendRecord(*scan);
        // The order of the tests matters: the window steps on every tenth record alone, and the
        // question appears just when StepIt returns -1. Leaving the loop keeps the records
        // appended so far.
        if ((i + 1) % kRecordsPerStep == 0 && progress.StepIt() == -1 && UserStops(progress))
            break;
    }
}

bool CLastValueServices::UserStops(CProgressDlg& progress)
{
    // Unattended, nobody answers: the read goes on.
    return ShowMessageBox(&progress, kStopQuestion, "確認", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// An empty current store has no time to start from; the records then keep
// their recorded times rather than moving to 1970.
void CLastValueServices::ShiftToNewest(CDataMem& store, CDataMem* current)
{
    if (!current || current->GetRecordCount() == 0) {
        WriteLog("前回値データ: 現在のデータがないため時刻を移しません\n");
        return;
    }
    int milliseconds = 0;
    // The last record is taken as the newest; its time comes back as seconds plus a separate
    // millisecond part.
    const int seconds = current->GetRecordTime(current->GetRecordCount() - 1, &milliseconds);
    store.ShiftTimes(seconds, milliseconds);
}
