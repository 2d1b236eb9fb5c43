#include "viewer/CViewerDoc.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileCondition.h"
#include "acquisition/record/CGetBuffer.h"
#include "app/CEnvironmentSettings.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "ui/frame/CGraphLayout.h"
#include "ui/frame/CVexa95View.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerFrame.h"
#include "viewer/CViewerView.h"
#include "viewer/PathParts.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

#include <ctime>
#include <memory>

namespace {

CViewerApp* DocViewerApp()
{
    return dynamic_cast<CViewerApp*>(GetApp());
}

bool EndsWithNoCase(const std::string& text, const char* ending)
{
    const std::string_view tail(ending);
    return text.size() >= tail.size()
        && win::CompareMultibyteNoCase(std::string_view(text).substr(text.size() - tail.size()), tail) == 0;
}

std::string FormatLocalTime(INT64 time)
{
    const std::tm parts = LocalTimeOf(time);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

} // namespace

BOOL CViewerDoc::IsPicturePath(const std::string& path)
{
    if (EndsWithNoCase(path, ".sbd"))
        return FALSE;
    return EndsWithNoCase(path, ".emf") || EndsWithNoCase(path, ".wmf") || EndsWithNoCase(path, ".bmp") ? TRUE : FALSE;
}

BOOL CViewerDoc::InsertPicture(const std::string& path)
{
    CViewerApp* app = DocViewerApp();
    auto* view = dynamic_cast<CVexa95View*>(GetFirstView());
    if (app == nullptr || view == nullptr || !app->IsLayoutChangeMode())
        return FALSE;
    view->InsertBitmapObject(path, nullptr);
    return TRUE;
}

void CViewerDoc::SetPathName(const std::string& path, BOOL addToMRU)
{
    const bool merged = path.find(kMergeFileMarker) != std::string::npos;
    CVexa95Doc::SetPathName(merged ? std::string(kUntitledName) : path, merged ? FALSE : addToMRU);
}

BOOL CViewerDoc::OnOpenDocument(const char* path)
{
    const std::string given = path != nullptr ? path : "";
    if (IsPicturePath(given)) {
        InsertPicture(given);
        return FALSE;
    }
    CViewerApp* app = DocViewerApp();
    if (app == nullptr || app->GetCurrentCondition() == nullptr || app->GetDataStore() == nullptr)
        return FALSE;
    if (app->IsLayoutChangeMode() && GetFirstView() != nullptr)
        GetFirstView()->SendMessage(WM_COMMAND, kLayoutModeCommand, 0);
    app->SetMeasuring(FALSE);
    return given.empty() ? OpenDailyFiles(*app) : OpenDataFile(*app, given);
}

BOOL CViewerDoc::OpenDailyFiles(CViewerApp& app)
{
    DataFileSelection& selection = app.Selection();
    m_filePath.clear();
    if (!LoadDailyFilesInRange(selection.StartTime, selection.EndTime, *app.GetDataStore())) {
        ShowMessageBox(nullptr,
            FormatText("指定された期間のデータがありません\n\n%s - %s\n", FormatLocalTime(selection.StartTime).c_str(),
                FormatLocalTime(selection.EndTime).c_str()),
            "警告", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    app.SetMeasuring(TRUE);
    ShowLoadedDataSet(app);
    SetDataLinkRecordCount(app, app.GetDataStore()->GetRecordCount());
    return TRUE;
}

BOOL CViewerDoc::OpenDataFile(CViewerApp& app, const std::string& path)
{
    CViewerApp::RemoveStaleSaveTemporaries(SplitPath(path).folder);
    const std::unique_ptr<CZmDataFile> file(NewDataFile());
    app.SetDataSetShown(FALSE);
    m_filePath = path;
    app.SetDataFilePath(path);
    if (!file || !file->Open(path, CZmDataFile::kModeRead) || !ReadCondition(app, *file)) {
        if (file)
            file->Close();
        ShowMessageBox(nullptr, FormatText("指定されたファイルの読み込みができません。\n\n%s\n", path.c_str()),
            "エラー", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    m_recordCount = file->GetRecordCount();
    const BOOL loaded = LoadRecordsInRange(*file);
    file->Close();
    if (!loaded)
        return FALSE;
    app.SetMeasuring(TRUE);
    MoveOutOldAlarmHistories(app);
    ApplyDisplaySetting(app);
    SetPathName(app.GetDataFilePath(), FALSE);
    ShowLoadedDataSet(app);
    TellMainWindow(app);
    app.Selection().StartTime = 0;
    app.Selection().EndTime = 0;
    return TRUE;
}

void CViewerDoc::ShowImportedDataSet()
{
    CViewerApp* app = DocViewerApp();
    CConditionInfoAll* condition = app != nullptr ? app->GetCurrentCondition() : nullptr;
    if (condition == nullptr || condition->GetCondition() == nullptr || app->GetDataStore() == nullptr)
        return;
    app->SetMeasuring(TRUE);
    const std::string title = condition->GetCondition()->Title;
    app->Settings().ActiveTitle = title;
    condition->GetCondition()->DisplayTitle = title;
    if (CGraphLayout* layout = app->GetCurrentLayout()) {
        AttachLayoutToView(*app);
        layout->SetLayoutName(title);
        layout->LoadLayout(title, -1);
    }
    m_filePath.clear();
    SetPathName(app->GetDataFilePath(), FALSE);
    CDataMem& store = *app->GetDataStore();
    m_recordCount = static_cast<int>(store.GetRecordCount());
    if (m_recordCount > 0) {
        condition->StartTime = store.GetRecordTime(0);
        condition->FileStartTime = condition->StartTime;
    }
    ShowLoadedDataSet(*app);
    TellMainWindow(*app);
}

void CViewerDoc::AttachLayoutToView(CViewerApp& app)
{
    if (CGraphLayout* layout = app.GetCurrentLayout())
        layout->SetView(GetFirstView());
}

// The pages of the file come with its condition: its display setting is read
// into the current layout as the condition is read.
BOOL CViewerDoc::ReadCondition(CViewerApp& app, CZmDataFile& file)
{
    if (auto* view = dynamic_cast<CVexa95View*>(GetFirstView()))
        view->SetScrollSizes(SIZE {});
    AttachLayoutToView(app);
    CConditionInfoAll& condition = *app.GetCurrentCondition();
    condition.ClearName();
    if (!ReadDataFileCondition(file, condition, app.GetCurrentLayout()) || condition.GetCondition() == nullptr) {
        WriteLog("データファイルの計測条件を読めません [%s]\n", file.GetPath().c_str());
        return FALSE;
    }
    app.DisplayScan().BuildLayout(ScanChannelsOf(condition));
    app.Settings().ActiveTitle = condition.GetCondition()->Title;
    return TRUE;
}

void CViewerDoc::ApplyDisplaySetting(CViewerApp& app)
{
    const DataFileSelection& selection = app.Selection();
    CGraphLayout* layout = app.GetCurrentLayout();
    if (selection.Mode == 0 || selection.DisplaySettingName.empty() || layout == nullptr)
        return;
    app.GetCurrentCondition()->GetCondition()->DisplayTitle = selection.DisplaySettingName;
    AttachLayoutToView(app);
    layout->LoadLayout(selection.DisplaySettingName, -1);
}

void CViewerDoc::ShowLoadedDataSet(CViewerApp& app)
{
    app.SetDataSetShown(TRUE);
    app.GetDataStore()->SetModified(FALSE);
    SetModifiedFlag(TRUE);
    UpdateAllViews(nullptr, CViewerView::kHintDataSetLoaded);
}

// A file named on the command line opens before the frame is the main window, as the framework makes it.
win::CWnd* CViewerDoc::MainWindow(CViewerApp& app) const
{
    if (app.m_pMainWnd != nullptr)
        return app.m_pMainWnd;
    const win::CView* view = GetFirstView();
    return view != nullptr ? view->GetParentFrame() : nullptr;
}

void CViewerDoc::SetDataLinkRecordCount(CViewerApp& app, INT64 count)
{
    auto* frame = dynamic_cast<CViewerFrame*>(MainWindow(app));
    if (CDataLinkBar* bar = frame != nullptr ? frame->GetDataLinkBar() : nullptr)
        bar->SetRecordCount(count);
}

void CViewerDoc::TellMainWindow(CViewerApp& app)
{
    win::CWnd* main = MainWindow(app);
    if (main == nullptr)
        return;
    SetDataLinkRecordCount(app, app.GetDataStore()->GetRecordCount());
    const CConditionInfo& condition = *app.GetCurrentCondition()->GetCondition();
    app.SetPresetMessages(std::vector<std::string>(condition.PresetMessages.begin(), condition.PresetMessages.end()));
    main->SendMessage(kDataSetMessage, kDataSetLoaded, 0);
}

void CViewerDoc::UnloadDataSet()
{
    CViewerApp* app = DocViewerApp();
    if (app == nullptr)
        return;
    win::CWaitCursor wait;
    auto* view = dynamic_cast<CViewerView*>(GetFirstView());
    if (app->IsLayoutChangeMode() && view != nullptr)
        view->SendMessage(WM_COMMAND, kLayoutModeCommand, 0);
    UpdateAllViews(nullptr, CViewerView::kHintDataSetUnloaded);
    if (view != nullptr)
        view->ResetDisplayPoint();
    app->SetDisplayPoint(0);
    SetDataLinkRecordCount(*app, 0);
    for (CDataMem* store : { app->GetDataStore(), app->GetLastValueStore() })
        if (store != nullptr)
            store->Free();
    app->SetLastValueFileName(std::string());
    app->SetMeasuring(FALSE);
    app->SetDataSetShown(FALSE);
    m_recordCount = 0;
    ResetMainWindowTitle(*app);
    if (win::CWnd* main = MainWindow(*app))
        main->SendMessage(kDataSetMessage, kDataSetUnloaded, 0);
}

void CViewerDoc::ResetMainWindowTitle(CViewerApp& app)
{
    SetTitle(app.GetWindowTitle());
    if (win::CWnd* main = MainWindow(app))
        main->SetWindowText(app.GetWindowTitle());
}
