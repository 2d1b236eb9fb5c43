#include "acquisition/files/CDataMem.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CSetPointDlg.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerView.h"
#include "win/kernel/DialogResults.h"

namespace {

// From a sampling interval of a second the dialog leaves out the milliseconds.
constexpr int kWholeSecondsInterval = 1000;

bool SamplesInWholeSeconds(CViewerApp& app)
{
    const CConditionInfoAll* all = app.GetCurrentCondition();
    const CConditionInfo* condition = all != nullptr ? all->GetCondition() : nullptr;
    return condition == nullptr || condition->Interval >= kWholeSecondsInterval;
}

} // namespace

void CViewerView::OnSetDisplayPoint()
{
    CViewerApp* app = App();
    CDataMem* store = app != nullptr ? app->GetDataStore() : nullptr;
    if (store == nullptr || store->GetRecordCount() <= 0)
        return;
    CSetPointDlg dialog(*store, this);
    dialog.SetPoint(GetDisplayPoint());
    dialog.SetWholeSeconds(SamplesInWholeSeconds(*app));
    if (dialog.DoModal() != IDOK)
        return;
    if (CGraphLayout* layout = app->GetCurrentLayout())
        layout->SetCurrentObject(GetShownPage(), -1);
    SendMessage(kPageNotice, kNoticeSetPoint, LPARAM(dialog.GetPoint() & 0xFFFFFFFF));
}
