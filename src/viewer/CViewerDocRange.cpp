#include "viewer/CViewerDoc.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/SbdFormat.h"
#include "core/MessageBoxes.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "viewer/CLoadProgress.h"
#include "viewer/CViewerApp.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kRecordsPerStep = 10;
// Records read from the file at once where a range is copied as it lies.
constexpr int kBlockRecords = 4096;

} // namespace

// The records of a time range from a file into the store: one by one as a
// person would check them (in range, later than the last taken), or in
// blocks as they lie in the file where the file's records are the store's and
// every record of the block passes the same checks.
struct CViewerDoc::RangeLoad {
    RangeLoad(CZmDataFile& file, CDataMem& store, CGetBuffer& scan, INT64 start, INT64 end)
        : file(file)
        , store(store)
        , scan(scan)
        , start(start)
        , end(end)
        , copiesBlocks(
              file.GetRecordSize() == store.GetRecordSize() && scan.GetScanRecordSize() == store.GetRecordSize())
    {
    }

    bool Continues() const { return !stopped; }

    // The index after the records handled from index on.
    int TakeFrom(int index, int records)
    {
        if (copiesBlocks && store.GetRecordCount() > 0)
            return TakeBlock(index, std::min(kBlockRecords, records - index));
        TakeOne(index);
        return index + 1;
    }

    void TakeOne(int index)
    {
        if (file.ReadRecord(index, scan) <= 0 || scan.GetTime() < start)
            return;
        if (scan.GetTime() > end) {
            stopped = true;
            return;
        }
        if (store.AppendRecord(scan) == -1) {
            ShowLoadMessage(kNoMoreMemory);
            stopped = true;
        }
    }

    // Runs of records in range go in at once; a record the store refuses
    // as a run's first, or one out of range, is taken one by one. The file's
    // records are read straight into the store where it has room for them.
    int TakeBlock(int index, int count)
    {
        if (BYTE* room = store.ReserveBehindNewest(count))
            return TakeInPlace(index, count, room);
        return TakeThroughBlock(index, count);
    }

    // A partly taken run leaves the rest of the room to the next read.
    int TakeInPlace(int index, int count, BYTE* room)
    {
        const std::size_t size = static_cast<std::size_t>(store.GetRecordSize());
        const int read = file.ReadRecords(index, count, room);
        int run = 0;
        while (run < read && IsInRange(room + size * static_cast<std::size_t>(run)))
            ++run;
        const INT64 taken = run > 0 ? store.AppendReserved(run) : 0;
        if (taken > 0)
            return index + static_cast<int>(taken);
        TakeOne(index);
        return index + 1;
    }

    int TakeThroughBlock(int index, int count)
    {
        const std::size_t size = static_cast<std::size_t>(store.GetRecordSize());
        block.resize(size * static_cast<std::size_t>(count));
        const int read = file.ReadRecords(index, count, block.data());
        if (read <= 0) {
            TakeOne(index);
            return index + 1;
        }
        int done = 0;
        int runEnd = 0;
        while (done < read && !stopped) {
            if (runEnd <= done) {
                runEnd = done;
                while (runEnd < read && IsInRange(RecordAt(runEnd, size)))
                    ++runEnd;
            }
            const INT64 taken = runEnd > done ? store.AppendRecords(RecordAt(done, size), size, runEnd - done) : 0;
            if (taken > 0) {
                done += static_cast<int>(taken);
                continue;
            }
            TakeOne(index + done);
            ++done;
        }
        return index + done;
    }

    const BYTE* RecordAt(int offset, std::size_t size) const
    {
        return block.data() + size * static_cast<std::size_t>(offset);
    }

    bool IsInRange(const BYTE* record) const
    {
        const INT64 seconds = LoadSbdRecordHead(record).Seconds;
        return seconds >= start && seconds <= end;
    }

    CZmDataFile& file;
    CDataMem& store;
    CGetBuffer& scan;
    const INT64 start;
    const INT64 end;
    const bool copiesBlocks;
    bool stopped = false;
    std::vector<BYTE> block;
};

BOOL CViewerDoc::LoadRecordsInRange(CZmDataFile& file)
{
    auto* app = dynamic_cast<CViewerApp*>(GetApp());
    if (app == nullptr || app->GetDataStore() == nullptr || app->GetCurrentCondition() == nullptr)
        return FALSE;
    CDataMem& store = *app->GetDataStore();
    CConditionInfoAll& condition = *app->GetCurrentCondition();
    DataFileSelection& selection = app->Selection();
    const INT64 fileStart = file.GetStartTime();
    if (fileStart > selection.StartTime || selection.StartTime == 0)
        selection.StartTime = fileStart;
    if (fileStart > selection.EndTime || selection.EndTime == 0)
        selection.EndTime = file.GetRecordTime(-1);
    const int first = file.FindRecordByTime64(selection.StartTime, 0, 0);
    const int last = file.FindRecordByTime64(selection.EndTime, 0, 0);
    const int count = std::max(last - first + 1, 1);
    CGetBuffer scan(ScanChannelsOf(condition));
    if (store.Init(count, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
            condition.GetChannelCount(CConditionInfoAll::kCalculationChannels), condition.GetChannelList(),
            scan.GetScanRecordSize())
        == -1) {
        ShowLoadMessage(kNoMemoryForRange);
        return FALSE;
    }
    CLoadProgress progress;
    progress.Open(count / kRecordsPerStep);
    if (file.ReadRecord(first, scan) > 0) {
        condition.StartTime = scan.GetTime();
        condition.FileStartTime = condition.StartTime;
    }
    RangeLoad load { file, store, scan, selection.StartTime, selection.EndTime };
    const int records = file.GetRecordCount();
    for (int index = first; index < records && load.Continues();) {
        const int next = load.TakeFrom(index, records);
        const int steps = next / kRecordsPerStep - index / kRecordsPerStep;
        if (steps > 0 && progress.Step(steps))
            break;
        index = next;
    }
    m_recordCount = static_cast<int>(store.GetRecordCount());
    return TRUE;
}

void CViewerDoc::ShowLoadMessage(const char* text)
{
    ShowMessageBox(nullptr, text, "警告", MB_OK | MB_ICONEXCLAMATION);
}
