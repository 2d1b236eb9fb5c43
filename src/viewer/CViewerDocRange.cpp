#include "viewer/CViewerDoc.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/MessageBoxes.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "viewer/CLoadProgress.h"
#include "viewer/CViewerApp.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>

namespace {

constexpr int kRecordsPerStep = 10;

} // namespace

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
    const int records = file.GetRecordCount();
    for (int index = first; index < records; ++index) {
        if (file.ReadRecord(index, scan) > 0 && scan.GetTime() >= selection.StartTime) {
            if (scan.GetTime() > selection.EndTime)
                break;
            if (store.AppendRecord(scan) == -1) {
                ShowLoadMessage(kNoMoreMemory);
                break;
            }
        }
        if ((index + 1) % kRecordsPerStep == 0 && progress.Step())
            break;
    }
    m_recordCount = static_cast<int>(store.GetRecordCount());
    return TRUE;
}

void CViewerDoc::ShowLoadMessage(const char* text)
{
    ShowMessageBox(nullptr, text, "警告", MB_OK | MB_ICONEXCLAMATION);
}
