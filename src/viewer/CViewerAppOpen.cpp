#include "viewer/CViewerApp.h"

#include "acquisition/files/CSbdFile.h"
#include "app/CEnvironmentSettings.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "viewer/CDataFileMerger.h"
#include "viewer/CFileSelectV4Dlg.h"
#include "viewer/CViewerDoc.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"
#include "win/io/UniqueFile.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"

void CViewerApp::OnFileOpen()
{
    std::string path;
    if (SelectDataFile(path))
        OpenDocumentFile(path.c_str());
}

BOOL CViewerApp::SelectDataFile(std::string& path)
{
    CFileSelectV4Dlg dialog(m_pMainWnd);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    return dialog.GetSelection(path, m_selection);
}

win::CDocument* CViewerApp::OpenDocumentFile(const char* path)
{
    const std::string given = path != nullptr ? path : "";
    win::CSingleDocTemplate* docTemplate = GetFirstDocTemplate();
    if (CViewerDoc::IsPicturePath(given)) {
        if (auto* document = docTemplate ? dynamic_cast<CViewerDoc*>(docTemplate->GetDocument()) : nullptr)
            document->InsertPicture(given);
        return nullptr;
    }
    const std::string merged = MergeSelectedFiles(given);
    const std::string& target = m_selection.Files.empty() && m_selection.Channels.empty() ? given : merged;
    win::CDocument* document = docTemplate != nullptr ? docTemplate->OpenDocumentFile(target.c_str())
                                                      : win::CWinApp::OpenDocumentFile(target.c_str());
    LoadAlarmRows();
    if (!merged.empty())
        DeleteMergeFile(merged);
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SetWindowText(GetWindowTitle());
    return document;
}

// Nothing to merge without a file or channel list; empty also when the merge failed.
std::string CViewerApp::MergeSelectedFiles(const std::string& path)
{
    if (m_selection.Files.empty() && m_selection.Channels.empty())
        return std::string();
    if (m_selection.Files.empty())
        m_selection.Files.push_back(path);
    if (m_selection.Text.empty())
        m_selection.Text = m_settings->DataPath;
    m_environment.LastViewPath = m_selection.Text;
    return MergeListedDataFiles(m_selection.Files, kMergeFileName, m_selection.Text);
}

// The merge file gets a name of its own beside any other (the user's files
// and other viewers' merges are never overwritten) and keeps the marker that
// shows it as untitled.
std::string CViewerApp::MergeListedDataFiles(
    const std::vector<std::string>& files, const std::string& fileName, const std::string& folder)
{
    win::CWaitCursor wait;
    const std::string outputFolder = folder.empty() ? m_settings->DataPath : folder;
    const std::size_t dot = fileName.rfind('.');
    const std::string stem = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    int error = 0;
    const std::string path = win::CreateUniqueFile(outputFolder, stem, extension, &error);
    if (path.empty()) {
        WriteLog("結合ファイルを作成できません [%s/%s] %s\n", outputFolder.c_str(), fileName.c_str(),
            GetErrnoText(error).c_str());
        return std::string();
    }
    CDataFileMerger merger(files, m_selection.Channels);
    if (!merger.Merge(path)) {
        DeleteMergeFile(path);
        return std::string();
    }
    return path;
}

void CViewerApp::DeleteMergeFile(const std::string& path)
{
    if (!win::DeleteFile(path))
        WriteLog("結合ファイルを削除できません [%s]\n", path.c_str());
    const std::string journal = CSbdFile::SettingsJournalPath(path);
    if (win::FileExists(journal))
        win::DeleteFile(journal);
}
