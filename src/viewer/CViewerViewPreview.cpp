#include "viewer/CViewerView.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/record/CAcquisitionClock.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerDoc.h"
#include "win/kernel/DialogResults.h"

namespace {

constexpr int kPreviewGrowthStep = 120;
constexpr int kPreviewRecords = 100;

} // namespace

BOOL CViewerView::ChoosePreviewCondition(CViewerApp& app, CGraphLayout& layout)
{
    if (!layout.GetLayoutName().empty())
        return TRUE;
    std::vector<std::string> names;
    app.GetCurrentCondition()->ListConditions(names);
    if (names.empty()) {
        ShowMessageBox(this, "計測条件が登録されていません。", "警告", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const int chosen = app.ChooseCondition(names, app.Settings().ActiveTitle);
    if (chosen < 0 || chosen >= static_cast<int>(names.size()))
        return FALSE;
    layout.SetLayoutName(names[chosen]);
    return TRUE;
}

BOOL CViewerView::PrepareConditionPreview()
{
    CViewerApp* app = App();
    CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    if (layout == nullptr || app->GetCurrentCondition() == nullptr || app->GetDataStore() == nullptr
        || app->IsMeasuring())
        return FALSE;
    if (!ChoosePreviewCondition(*app, *layout))
        return FALSE;
    const std::string name = layout->GetLayoutName();
    layout->SetView(this);
    CConditionInfoAll& condition = *app->GetCurrentCondition();
    if (!condition.Load(name, false, layout) || condition.GetCondition() == nullptr) {
        WriteLog("レイアウト編集用の計測条件を読めません [%s]\n", name.c_str());
        return FALSE;
    }
    app->Settings().ActiveTitle = name;
    const CEnvironmentSettings& settings = app->Settings();
    for (int page = 0; page < layout->GetPageCount(); ++page) {
        if (layout->GetPageSize(page).cx == 0)
            layout->SetPageSize(page, SIZE { LONG(settings.PageWidth), LONG(settings.PageHeight) });
    }
    if (!MakePreviewRecords(*app))
        return FALSE;
    app->SetDataSetShown(TRUE);
    SetPreviewMade(TRUE);
    if (auto* document = dynamic_cast<CViewerDoc*>(GetDocument())) {
        document->SetRecordCount(kPreviewRecords);
        document->UpdateAllViews(nullptr, kHintDataSetLoaded);
    }
    return TRUE;
}

// Empty records at the condition's recording interval from now.
BOOL CViewerView::MakePreviewRecords(CViewerApp& app)
{
    CConditionInfoAll& condition = *app.GetCurrentCondition();
    CGetBuffer& scan = app.DisplayScan();
    scan.BuildLayout(ScanChannelsOf(condition));
    condition.StartTime = CAcquisitionClock::Current().NowSeconds();
    CDataMem& store = *app.GetDataStore();
    if (store.Init(kPreviewGrowthStep, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
            condition.GetChannelCount(CConditionInfoAll::kCalculationChannels), condition.GetChannelList(),
            scan.GetScanRecordSize())
        != 0) {
        WriteLog("レイアウト編集用のデータを作成できません\n");
        return FALSE;
    }
    const INT64 interval = condition.GetCondition()->SaveInterval;
    for (int j = 0; j < kPreviewRecords; ++j) {
        scan.SetTimeMs(condition.StartTime * 1000 + interval * j);
        if (store.AppendRecord(scan) < 0) {
            WriteLog("レイアウト編集用のデータを作成できません\n");
            store.Free();
            return FALSE;
        }
    }
    return TRUE;
}

void CViewerView::ClosePreview()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    if (win::CDocument* document = GetDocument())
        document->UpdateAllViews(nullptr, kHintDataSetUnloaded);
    if (CDataMem* store = app->GetDataStore())
        store->Free();
    if (CGraphLayout* layout = app->GetCurrentLayout())
        layout->SetLayoutName(std::string());
    app->SetDataSetShown(FALSE);
    SetPreviewMade(FALSE);
}
