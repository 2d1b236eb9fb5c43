// The viewer frame's commands on the loaded data set: the recalculation of
// the expression channels, the channel and file information, the
// expressions, the preset messages, the histories and the environment.

#include "viewer/CViewerFrame.h"

#include "acquisition/files/CDataMem.h"
#include "app/CEnvironmentSettings.h"
#include "app/shared/CAlarmListDlg.h"
#include "app/shared/CHisMsgDispDlg.h"
#include "calc/CCalc.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfo.h"
#include "model/CConditionInfoAll.h"
#include "model/CHisMsgDat.h"
#include "model/FormulaText.h"
#include "model/ModelFactories.h"
#include "ui/controls/CProgressDlg.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CEnvSetAftDlg.h"
#include "viewer/CFileInfoDispDlg.h"
#include "viewer/CRecalculation.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerChannelSetListDlg.h"
#include "viewer/CViewerDoc.h"
#include "viewer/CViewerView.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"

#include <memory>

namespace {

constexpr char kNoFileLoaded[] = "ファイルが読み込まれていません";

} // namespace

bool CViewerFrame::CheckDataSetShown()
{
    CViewerApp* app = App();
    if (app != nullptr && app->IsDataSetShown())
        return true;
    ShowMessageBox(this, kNoFileLoaded, "警告", MB_OK | MB_ICONWARNING);
    return false;
}

void CViewerFrame::OnRecalculate()
{
    CViewerApp* app = App();
    CViewerDoc* document = ViewerDocument();
    if (app == nullptr || document == nullptr || !CheckDataSetShown())
        return;
    CConditionInfoAll& condition = *app->GetCurrentCondition();
    if (condition.GetChannelCount(CConditionInfoAll::kCalculationChannels) == 0) {
        ShowMessageBox(this, "演算チャネルが登録されていません。演算処理は実行されません。", "警告",
            MB_OK | MB_ICONWARNING);
        return;
    }
    if (ShowMessageBox(this, "保持している演算結果を破棄し、再度計算しますか？", "確認",
            MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)
        != IDOK)
        return;
    std::unique_ptr<CCalc> calc = app->CreateCalc();
    if (!calc) {
        WriteLog("再計算: 演算器を作成できません\n");
        return;
    }
    CDataMem& store = *app->GetDataStore();
    bool done = false;
    std::string error;
    {
        CProgressDlg progress;
        if (progress.Create(this))
            progress.SetWindowText("演算中");
        win::CWaitCursor wait;
        CRecalculation recalculation(condition, store, *calc);
        std::vector<std::string> lines = condition.GetFormulas();
        app->ReplaceTagsInExpressions(&condition, lines);
        progress.SetRange(0, CRecalculation::StepCount(store.GetRecordCount()));
        done = recalculation.Compile(lines, GetSafeHwnd())
            && recalculation.Run([&progress] { progress.StepIt(); });
        error = recalculation.GetError();
        progress.DestroyWindow();
    }
    calc.reset();
    if (!done) {
        ShowMessageBox(this, FormatText("演算式にエラーがあります(%s)", error.c_str()), "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    OfferToSaveResults(*document);
    UpdateViews(CViewerView::kHintDataSetUnloaded);
    UpdateViews(CViewerView::kHintDataSetLoaded);
}

void CViewerFrame::OfferToSaveResults(CViewerDoc& document)
{
    if (ShowMessageBox(this, "演算結果をファイルに保存しますか？", "確認", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
        == IDYES)
        document.SaveToOwnFile();
}

void CViewerFrame::OnChannelInfo()
{
    CViewerApp* app = App();
    CViewerDoc* document = ViewerDocument();
    if (app == nullptr || document == nullptr || !CheckDataSetShown())
        return;
    CConditionInfoAll& loaded = *app->GetCurrentCondition();
    const std::unique_ptr<CConditionInfoAll> copy(CreateConditionSet());
    if (!copy)
        return;
    copy->CopyFrom(loaded);
    const int before = copy->GetChannelCount(CConditionInfoAll::kCalculationChannels);
    CViewerChannelSetListDlg dialog(copy.get(), this);
    if (dialog.DoModal() != IDOK)
        return;
    if (copy->GetChannelCount(CConditionInfoAll::kCalculationChannels) == before) {
        loaded.CopyFrom(*copy);
        app->GetDataStore()->SetModified(TRUE);
    } else {
        if (ShowMessageBox(this, "演算チャネル数が変更されています。データファイルを上書きしますか？", "確認",
                MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2)
            != IDOK) {
            Invalidate();
            return;
        }
        const std::unique_ptr<CConditionInfoAll> previous(CreateConditionSet());
        if (!previous)
            return;
        previous->CopyFrom(loaded);
        loaded.CopyFrom(*copy);
        if (!RewriteAndReopen(*app, *document))
            loaded.CopyFrom(*previous);
    }
    if (CGraphLayout* layout = app->GetCurrentLayout())
        layout->AttachObjects();
    Invalidate();
}

// The store's records keep the old channels until they are written: a save
// that fails leaves the data set as it was.
bool CViewerFrame::RewriteAndReopen(CViewerApp& app, CViewerDoc& document)
{
    const std::string path = document.SaveToOwnFile();
    if (path.empty())
        return false;
    document.UnloadDataSet();
    document.SetModifiedFlag(FALSE);
    // The file written holds the whole data set: opening it merges nothing.
    app.Selection().Files.clear();
    app.Selection().Channels.clear();
    app.OpenDocumentFile(path.c_str());
    SetWindowText(app.GetWindowTitle());
    return true;
}

void CViewerFrame::OnDropFiles(win::HDROP drop)
{
    if (CViewerApp* app = App()) {
        app->Selection().Files.clear();
        app->Selection().Channels.clear();
    }
    CMainFrame::OnDropFiles(drop);
}

void CViewerFrame::OnFileInfo()
{
    CFileInfoDispDlg dialog(this);
    dialog.DoModal();
}

// Edited lines are kept with the data set, so that closing asks to save them.
void CViewerFrame::OnChangeExpressions()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    CConditionInfoAll& condition = *app->GetCurrentCondition();
    std::string text = GetFormulaText(condition);
    if (!app->EditConstants(&condition, &text))
        return;
    const std::vector<std::string> before = condition.GetFormulas();
    SetFormulaText(condition, text);
    if (condition.GetFormulas() != before)
        app->GetDataStore()->SetModified(TRUE);
}

void CViewerFrame::OnChangeMessage()
{
    CViewerApp* app = App();
    if (app == nullptr || !app->CheckAdminMode(FALSE))
        return;
    CConditionInfo& header = *app->GetCurrentCondition()->GetCondition();
    std::vector<std::string> texts(header.PresetMessages.begin(), header.PresetMessages.end());
    if (!app->RunPresetMessageDialog(texts))
        return;
    for (std::size_t i = 0; i < header.PresetMessages.size() && i < texts.size(); ++i)
        header.PresetMessages[i] = texts[i];
    app->SetPresetMessages(texts);
    FillMessageCombo(FALSE);
    app->GetDataStore()->SetModified(TRUE);
}

namespace {

void ReplaceHistory(CHisMsgInfo& history, const CHisMsgInfo& edited)
{
    history.Lock();
    history.Clear();
    for (int i = 0; i < edited.GetCount(); ++i)
        history.AddCopy(*edited.GetAt(i));
    history.Unlock();
}

} // namespace

void CViewerFrame::OnMessageHistory()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    CConditionInfoAll& condition = *app->GetCurrentCondition();
    CHisMsgDispDlg dialog(CHisMsgDispDlg::ViewerForm {}, &condition, 1, this);
    const INT_PTR result = dialog.DoModal();
    CHisMsgInfo& edited = dialog.GetHistory();
    if (dialog.IsModified()) {
        CConditionInfo& header = *condition.GetCondition();
        ReplaceHistory(header.HisMsg, edited);
        header.SetChanged(1);
        app->GetDataStore()->SetModified(TRUE);
        PostMessage(kHistoryNoticeMessage, 0, 0);
    }
    const int row = dialog.GetSelectedIndex();
    if (result != IDOK || row < 0 || row >= edited.GetCount())
        return;
    const INT64 time = edited.GetAt(row)->TimeMil;
    JumpToTime(time / 1000, static_cast<int>(time % 1000));
}

void CViewerFrame::OnAlarmHistory()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    CAlarmListDlg dialog(app->GetCurrentCondition(), app->GetAlarmRows(), this);
    if (dialog.DoModal() != IDOK)
        return;
    short milliseconds = 0;
    const long long seconds = dialog.GetSelectedTime(&milliseconds);
    JumpToTime(seconds, milliseconds);
}

void CViewerFrame::JumpToTime(long long seconds, int milliseconds)
{
    CViewerApp* app = App();
    CViewerView* view = ViewerView();
    if (app == nullptr || view == nullptr)
        return;
    const INT64 record = app->GetDataStore()->FindRecordByTime(static_cast<int>(seconds), milliseconds, 0);
    if (CGraphLayout* layout = app->GetCurrentLayout())
        layout->SetCurrentObject(view->GetShownPage(), -1);
    view->SendMessage(CVexa95View::kPageNotice, CVexa95View::kNoticeSetPoint, LPARAM(record & 0xFFFFFFFF));
}

void CViewerFrame::OnEnvironmentSettings()
{
    CViewerApp* app = App();
    if (app == nullptr)
        return;
    CEnvSetAftDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    app->SetLastViewFolder(app->Settings().DataPath);
    ReattachLayoutObjects(*app);
    if (CViewerView* view = ViewerView())
        view->ApplyBackgroundColor();
    app->SaveEnvironment();
    Invalidate();
}

void CViewerFrame::ReattachLayoutObjects(CViewerApp& app)
{
    if (app.IsMeasuring() || app.IsLayoutChangeMode()) {
        if (CGraphLayout* layout = app.GetCurrentLayout())
            layout->AttachObjects();
        return;
    }
    CGraphLayout* startup = app.GetBootLayout();
    if (startup == nullptr)
        return;
    app.SetLoadingBootLayout(TRUE);
    startup->AttachObjects();
    app.SetLoadingBootLayout(FALSE);
}
