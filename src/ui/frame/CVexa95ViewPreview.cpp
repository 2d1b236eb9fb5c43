/*
 * Fills the data store with artificial records so that a layout can be edited with something to
 * show, and clears them again afterwards. PrepareLayoutPreview lets the user choose a condition,
 * loads it, sizes the store from its channels, appends records and then asks the view to set up
 * the running display. DropLayoutPreview frees the store and takes that display down.
 * m_previewMade tells which state the view is in.
 */
#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95Doc.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/DialogResults.h"

namespace {

constexpr int kPreviewGrowthStep = 120;
constexpr int kPreviewRecords = 100;

} // namespace

BOOL CVexa95View::PrepareLayoutPreview()
{
    CFrameHost* app = GetFrameHost();
    CDisplayObjectHost* objects = GetDisplayObjectHost();
    CConditionInfoAll* condition = objects != nullptr ? objects->GetCurrentCondition() : nullptr;
    CDataMem* store = app != nullptr ? app->GetDataStore() : nullptr;
    if (condition == nullptr || store == nullptr)
        return FALSE;
    std::vector<std::string> names;
    condition->ListConditions(names);
    if (names.empty()) {
        ShowMessageBox(this, "計測条件が登録されていません。", "警告", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // An index outside the list ends the preparation before a condition is loaded or the store
    // touched.
    const int chosen = app->ChooseCondition(names, std::string());
    if (chosen < 0 || chosen >= static_cast<int>(names.size()))
        return FALSE;
    if (CGraphLayout* layout = CurrentLayout())
        layout->SetView(this);
    // Must come before the scan record and the store are made, because both take their channels
    // from the loaded condition.
    if (!app->LoadPreviewCondition(names[chosen]) || condition->GetCondition() == nullptr)
        return FALSE;
    CGetBuffer scan(ScanChannelsOf(*condition));
    condition->StartTime = CAcquisitionClock::Current().NowSeconds();
    if (store->Init(kPreviewGrowthStep, condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels),
            condition->GetChannelCount(CConditionInfoAll::kCalculationChannels), condition->GetChannelList(),
            scan.GetScanRecordSize())
        != 0) {
        WriteLog("レイアウト編集用のデータを作成できません\n");
        return FALSE;
    }
    const INT64 interval = condition->GetCondition()->Interval;
    for (int i = 0; i < kPreviewRecords; ++i) {
        // StartTime is in seconds and the interval is added as milliseconds. With a start of 1000
        // and an interval of 500, record 3 gets 1000000 + 1500 = 1001500. The same scan is
        // appended again and again with just its time changed.
        scan.SetTimeMs(condition->StartTime * 1000 + interval * i);
        store->AppendRecord(scan);
    }
    m_previewMade = TRUE;
    if (auto* document = dynamic_cast<CVexa95Doc*>(GetDocument()))
        document->m_previewRecords = kPreviewRecords;
    // Sent after the records exist and the preview is marked as made, so the handler finds both in
    // place.
    SendMessage(kSetUpRunningDisplay);
    m_displayPoint = 0;
    return TRUE;
}

// The store is freed before the display is taken down, so handlers of that message must not count
// on preview records.
void CVexa95View::DropLayoutPreview()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return;
    if (CDataMem* store = app->GetDataStore())
        store->Free();
    m_previewMade = FALSE;
    SendMessage(kTearDownRunningDisplay);
    app->RuntimeFlags().DisplayPrepared = FALSE;
}
