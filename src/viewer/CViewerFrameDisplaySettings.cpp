// The display-setting files of the viewer (".dpe" in the program folder):
// one loaded as the current layout, the current layout saved under another
// name, and the measurement program's ".dpg" of the layout taken over.

#include "viewer/CViewerFrame.h"

#include "acquisition/files/CDataMem.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "ui/frame/CDisplayObjectInfo.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerView.h"
#include "viewer/PathParts.h"
#include "win/dialogs/CFileDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

namespace {

constexpr UINT kOpenTitle = 61440;
constexpr UINT kSaveTitle = 61441;

std::string DisplaySettingFilter(const CViewerApp& app)
{
    return FormatText("%s(*.dpe)", app.GetProgramTitle().c_str()) + std::string(1, '\0') + "*.dpe"
        + std::string(1, '\0');
}

void DestroyChildWindows(CGraphLayout& layout)
{
    for (int page = 0; page < layout.GetPageCount(); ++page) {
        for (int index = 0; index < layout.GetObjectCount(page); ++index)
            layout.GetObject(page, index)->DestroyChildWindows();
    }
}

} // namespace

bool CViewerFrame::LeaveLayoutChangeMode()
{
    CViewerApp* app = App();
    CViewerView* view = ViewerView();
    if (app == nullptr || view == nullptr || !app->IsLayoutChangeMode())
        return false;
    view->SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand, 0);
    return true;
}

void CViewerFrame::ShowReloadedLayout(bool wasInLayoutMode)
{
    if (!wasInLayoutMode) {
        UpdateViews(CViewerView::kHintDataSetLoaded);
        return;
    }
    if (CViewerView* view = ViewerView())
        view->SendMessage(WM_COMMAND, CVexa95View::kLayoutModeCommand, 0);
}

void CViewerFrame::OnLoadDisplaySettings()
{
    CViewerApp* app = App();
    CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    if (layout == nullptr)
        return;
    std::string path;
    const std::string filter = DisplaySettingFilter(*app);
    if (!ShowFileDialog(path, filter.c_str(), 1, kOpenTitle, OFN_FILEMUSTEXIST, TRUE, app->GetProgramFolder().c_str()))
        return;
    const bool wasInLayoutMode = LeaveLayoutChangeMode();
    UpdateViews(CViewerView::kHintDataSetUnloaded);
    const std::string name = SplitPath(path).title;
    app->Selection().DisplaySettingName = name;
    if (app->IsMeasuring() && win::CompareMultibyteNoCase(name, layout->GetLayoutName()) != 0
        && ShowMessageBox(this, "次回から現在表示中のデータを読み込むときは、この表示情報を使用しますか？", "確認",
               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
            == IDYES) {
        app->GetCurrentCondition()->GetCondition()->DisplayTitle = name;
        app->GetDataStore()->SetModified(TRUE);
    }
    layout->SetView(GetActiveView());
    if (!layout->LoadLayout(name, -1))
        WriteLog("表示設定を読み込めません [%s]\n", path.c_str());
    layout->AttachObjects();
    ShowReloadedLayout(wasInLayoutMode);
}

void CViewerFrame::OnSaveDisplaySettingsAs()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    std::string path = FormatText("%s/新規.dpe", app->GetProgramFolder().c_str());
    const std::string filter = DisplaySettingFilter(*app);
    if (!ShowFileDialog(path, filter.c_str(), 1, kSaveTitle, OFN_CREATEPROMPT, FALSE, app->GetProgramFolder().c_str()))
        return;
    const std::string name = SplitPath(path).title;
    if (!app->SaveCurrentLayout(name.c_str()))
        WriteLog("表示設定を保存できません [%s]\n", path.c_str());
}

void CViewerFrame::OnImportMeasurementDisplaySettings()
{
    CViewerApp* app = App();
    CGraphLayout* layout = app != nullptr ? app->GetCurrentLayout() : nullptr;
    if (layout == nullptr)
        return;
    const std::string name = layout->GetLayoutName();
    if (name.empty()) {
        ShowMessageBox(this, "表示情報を変換するには、データを読み込む必要があります。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    if (ShowMessageBox(this, FormatText("%s の計測側の表示設定を表示処理側にコピーします。", name.c_str()), "確認",
            MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDOK)
        return;
    const std::string folder = app->GetProgramFolder();
    const std::string from = FormatText("%s/%s.dpg", folder.c_str(), name.c_str());
    const std::string to = FormatText("%s/%s.dpe", folder.c_str(), name.c_str());
    if (!win::CopyFile(from, to, false)) {
        WriteLog("計測側の表示設定をコピーできません [%s] → [%s]\n", from.c_str(), to.c_str());
        return;
    }
    const bool wasInLayoutMode = LeaveLayoutChangeMode();
    if (GetActiveDocument() != nullptr)
        DestroyChildWindows(*layout);
    layout->SetView(GetActiveView());
    if (!layout->LoadLayout(name, -1))
        WriteLog("表示設定を読み込めません [%s]\n", to.c_str());
    ShowReloadedLayout(wasInLayoutMode);
}
