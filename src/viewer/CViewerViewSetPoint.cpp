#include "acquisition/files/CDataMem.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CSetPointDlg.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerView.h"
#include "win/kernel/DialogResults.h"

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
