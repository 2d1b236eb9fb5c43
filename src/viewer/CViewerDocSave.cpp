#include "viewer/CViewerDoc.h"

#include "acquisition/files/CDataMem.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "ui/frame/CGraphLayout.h"
#include "viewer/CViewerApp.h"
#include "viewer/CViewerView.h"
#include "viewer/PathParts.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"
#include "win/text/Cp932.h"

namespace {

constexpr UINT kSaveTitle = 61441;
constexpr char kLayoutQuestion[] = "表示情報が変更されています。この情報を保存しますか？";
constexpr char kDataChanged[] = "データが更新されています。";
constexpr char kSaveUnderName[] = "名前を付けて保存しますか？";
constexpr char kOverwrite[] = "データファイルを上書き保存しますか？";

CViewerApp* DocSaveViewerApp()
{
    return dynamic_cast<CViewerApp*>(GetApp());
}

// The path is the suggestion going in and the choice coming out.
BOOL ChooseSavePath(std::string& path, const std::string& description, const std::string& pattern)
{
    const std::string filter = description + std::string(1, '\0') + pattern + std::string(1, '\0');
    const std::string folder = SplitPath(path).folder;
    return ShowFileDialog(path, filter.c_str(), 1, kSaveTitle, 0, FALSE, folder.c_str());
}

} // namespace

std::string CViewerDoc::SuggestedSaveAsName(const std::string& current)
{
    const PathParts parts = SplitPath(current);
    if (current.find(kMergeFileMarker) != std::string::npos)
        return parts.folder + kUntitledName + ".SBD";
    return parts.folder + parts.title + "-1.SBD";
}

// The chosen file is always written, also when it is the suggested name of
// an unchanged data set: the document then points at a file that exists.
void CViewerDoc::OnFileSaveAs()
{
    CViewerApp* app = DocSaveViewerApp();
    if (app == nullptr || !app->IsMeasuring())
        return;
    const std::string oldPath = GetPathName();
    std::string path = SuggestedSaveAsName(app->GetDataFilePath());
    CVexa95Doc::SetPathName(path, FALSE);
    const win::CSingleDocTemplate* docTemplate = GetDocTemplate();
    const std::string description
        = docTemplate != nullptr ? docTemplate->GetDocString(win::CSingleDocTemplate::filterName) : std::string();
    const std::string pattern
        = "*" + (docTemplate != nullptr ? docTemplate->GetDocString(win::CSingleDocTemplate::filterExt) : ".SBD");
    if (!ChooseSavePath(path, description, pattern) || !SaveDataTo(path)) {
        CVexa95Doc::SetPathName(oldPath, FALSE);
        if (app->m_pMainWnd != nullptr)
            app->m_pMainWnd->SetWindowText(app->GetWindowTitle());
        return;
    }
    const std::string saved = CViewerApp::SaveTargetOf(path);
    m_filePath = saved;
    app->SetDataFilePath(saved);
    SetPathName(saved);
    UpdateAllViews(nullptr, CViewerView::kHintDataSetUnloaded);
    UpdateAllViews(nullptr, CViewerView::kHintDataSetLoaded);
}

// A data set without a file of its own (a merge, the day files) is saved under a chosen name.
void CViewerDoc::OnFileSave()
{
    CViewerApp* app = DocSaveViewerApp();
    if (app == nullptr || !app->IsMeasuring())
        return;
    if (NeedsNewName(*app))
        OnFileSaveAs();
    else
        OnSaveDocument(m_filePath.c_str());
}

BOOL CViewerDoc::OnSaveDocument(const char* path)
{
    CViewerApp* app = DocSaveViewerApp();
    const std::string target = path != nullptr ? path : "";
    if (app == nullptr || !app->IsMeasuring())
        return TRUE;
    if (win::CompareMultibyteNoCase(target, m_filePath) != 0 || app->GetDataStore()->IsModified())
        SaveDataTo(target);
    return TRUE;
}

BOOL CViewerDoc::SaveDataTo(const std::string& path)
{
    CViewerApp* app = DocSaveViewerApp();
    if (app == nullptr)
        return FALSE;
    return app->SaveDataFileWithBackup(path.empty() ? m_filePath : path);
}

bool CViewerDoc::NeedsNewName(CViewerApp& app) const
{
    const DataFileSelection& selection = app.Selection();
    return !selection.Files.empty() || !selection.Channels.empty() || m_filePath.empty();
}

void CViewerDoc::OnFileClose()
{
    SaveModified();
}

void CViewerDoc::OnCloseDocument()
{
    if (CViewerApp* app = DocSaveViewerApp())
        app->SetMeasuring(FALSE);
    CVexa95Doc::OnCloseDocument();
}

BOOL CViewerDoc::SaveModified()
{
    CViewerApp* app = DocSaveViewerApp();
    if (app == nullptr || !app->IsMeasuring())
        return TRUE;
    auto* view = dynamic_cast<CViewerView*>(GetFirstView());
    const bool layoutChanged = view != nullptr && view->IsLayoutChanged();
    if (layoutChanged)
        AskToSaveLayout(*app, *view);
    if (!SaveChangedData(*app))
        return FALSE;
    // The layout question was answered: leaving layout-change mode asks no more.
    if (layoutChanged)
        view->SetLayoutChanged(FALSE);
    UnloadDataSet();
    return TRUE;
}

void CViewerDoc::AskToSaveLayout(CViewerApp& app, CViewerView& view)
{
    if (ShowMessageBox(&view, kLayoutQuestion, "確認", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CGraphLayout* layout = app.GetCurrentLayout();
    const std::string name = layout != nullptr ? layout->GetLayoutName() : std::string();
    if (!app.SaveCurrentLayout(name.empty() ? nullptr : name.c_str()))
        WriteLog("表示設定を保存できません [%s]\n", name.c_str());
}

// FALSE keeps the data set loaded: the user cancelled, or the save failed
// (unloading then would lose the changes).
BOOL CViewerDoc::SaveChangedData(CViewerApp& app)
{
    if (!app.GetDataStore()->IsModified())
        return TRUE;
    const bool newName = NeedsNewName(app);
    const std::string question = std::string(kDataChanged) + (newName ? kSaveUnderName : kOverwrite);
    const int answer = ShowMessageBox(app.m_pMainWnd, question, "確認", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDNO)
        return TRUE;
    if (answer != IDYES)
        return FALSE;
    if (!newName)
        return SaveDataTo();
    return SaveUnderChosenName(app).empty() ? FALSE : TRUE;
}

std::string CViewerDoc::SaveUnderChosenName(CViewerApp& app)
{
    std::string path = FormatText("%s/%s.SBD", app.GetLastViewFolder().c_str(), kUntitledName);
    const std::string description = FormatText("%s(*.sbd)", app.GetProductName().c_str());
    if (!ChooseSavePath(path, description, "*.sbd") || !SaveDataTo(path))
        return std::string();
    return CViewerApp::SaveTargetOf(path);
}

std::string CViewerDoc::SaveToOwnFile()
{
    CViewerApp* app = DocSaveViewerApp();
    if (app == nullptr || !app->IsMeasuring())
        return std::string();
    if (NeedsNewName(*app))
        return SaveUnderChosenName(*app);
    return SaveDataTo() ? m_filePath : std::string();
}
