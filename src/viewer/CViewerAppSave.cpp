#include "viewer/CViewerApp.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/files/DataFileUpkeep.h"
#include "acquisition/record/CGetBuffer.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "viewer/CViewerDoc.h"
#include "viewer/ListedChannels.h"
#include "viewer/PathParts.h"
#include "win/frame/CCmdUI.h"
#include "win/frame/CSingleDocTemplate.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace {

constexpr char kSaveFailed[] = "ファイルの保存に失敗しました";
constexpr UINT kCloseCommand = 57602;
constexpr UINT kSaveCommand = 57603;
constexpr UINT kSaveAsCommand = 57604;

bool IsDocumentCommand(UINT id)
{
    return id == kCloseCommand || id == kSaveCommand || id == kSaveAsCommand;
}

// One past the highest number after the last "-" of any title in the folder,
// whichever file it was the backup of.
int NextBackupNumber(const std::string& backupFolder)
{
    int highest = 0;
    for (const win::FileEntry& entry : win::FindFiles(backupFolder + "/*-*.sbd")) {
        if (entry.isFolder)
            continue;
        const std::string title = SplitPath(entry.name).title;
        const std::size_t dash = title.rfind('-');
        if (dash != std::string::npos)
            highest = std::max(highest, std::atoi(title.c_str() + dash + 1));
    }
    return highest + 1;
}

} // namespace

BOOL CViewerApp::OnAppCommand(UINT id)
{
    if (id == kReadCompactFlashCommand) {
        OnReadCompactFlashData();
        return TRUE;
    }
    if (!IsDocumentCommand(id))
        return CVexa95AppBase::OnAppCommand(id);
    CViewerDoc* document = ViewerDocument();
    if (document == nullptr || !IsMeasuring())
        return FALSE;
    if (id == kCloseCommand)
        document->OnFileClose();
    else if (id == kSaveCommand)
        document->OnFileSave();
    else
        document->OnFileSaveAs();
    return TRUE;
}

BOOL CViewerApp::OnUpdateCommandUI(win::CCmdUI* ui)
{
    if (ui->m_nID == kReadCompactFlashCommand) {
        ui->Enable(TRUE);
        return TRUE;
    }
    if (!IsDocumentCommand(ui->m_nID))
        return CVexa95AppBase::OnUpdateCommandUI(ui);
    ui->Enable(ViewerDocument() != nullptr && IsMeasuring());
    return TRUE;
}

std::string CViewerApp::SaveTargetOf(const std::string& path)
{
    return SplitPath(path).extension.empty() ? path + ".SBD" : path;
}

CViewerDoc* CViewerApp::ViewerDocument() const
{
    win::CSingleDocTemplate* docTemplate = GetFirstDocTemplate();
    return docTemplate != nullptr ? dynamic_cast<CViewerDoc*>(docTemplate->GetDocument()) : nullptr;
}

// Written to a temporary file first, so that a failure leaves the target as
// it was; the file it replaces is kept in "Backup" under the next number.
BOOL CViewerApp::SaveDataFileWithBackup(const std::string& path)
{
    if (path.empty() || !m_condition || m_condition->GetCondition() == nullptr || GetDataStore() == nullptr)
        return FailSave();
    const std::string target = SaveTargetOf(path);
    const PathParts parts = SplitPath(target);
    const std::string temporary = parts.folder + parts.title + "X.TMX";
    if (IsFileInUse(target)) {
        WriteLog("保存先のファイルは使用中です [%s]\n", target.c_str());
        return FailSave();
    }
    if (!WriteDataSetTo(temporary)) {
        win::DeleteFile(temporary);
        return FailSave();
    }
    std::string backup;
    if (win::FileExists(target)) {
        backup = MoveToBackup(target);
        if (backup.empty()) {
            win::DeleteFile(temporary);
            return FailSave();
        }
    }
    if (!MoveDataFile(temporary, target, false)) {
        WriteLog("保存したファイルの名前を変更できません [%s] → [%s]\n", temporary.c_str(), target.c_str());
        if (!backup.empty() && !MoveDataFile(backup, target, false))
            WriteLog("控えを元に戻せません [%s]\n", backup.c_str());
        win::DeleteFile(temporary);
        return FailSave();
    }
    m_condition->GetCondition()->SetChanged(0);
    GetDataStore()->SetModified(FALSE);
    return TRUE;
}

BOOL CViewerApp::FailSave()
{
    ShowMessageBox(m_pMainWnd, kSaveFailed, "エラー", MB_OK | MB_ICONERROR);
    return FALSE;
}

// The histories come again once the start time is set: a new file drops the
// messages from before its start. Records are read in the store's own
// layout; when the condition's channels differ from it (the calculation
// channels' count was changed), each record's channels are carried over by
// position and a new channel starts empty.
BOOL CViewerApp::WriteDataSetTo(const std::string& temporary)
{
    CConditionInfoAll& condition = *m_condition;
    CDataMem& store = *GetDataStore();
    const auto held = std::make_unique<CGetBuffer>();
    held->CopyLayoutFrom(store.GetTemplate());
    const auto target = std::make_unique<CGetBuffer>(ScanChannelsOf(condition));
    const bool relaid = held->GetChannelCount() != target->GetChannelCount()
        || held->GetScanRecordSize() != target->GetScanRecordSize();
    std::vector<int> positions(static_cast<std::size_t>(target->GetChannelCount()));
    std::iota(positions.begin(), positions.end(), 0);
    const std::unique_ptr<CZmDataFile> file(NewDataFile());
    if (!file
        || !file->Open(temporary, CZmDataFile::kModeCreate, condition.GetCondition(), &condition.GetChannelList(),
            &condition.GetFormulas(), target->GetScanRecordSize())) {
        WriteLog("保存用の一時ファイルを作成できません [%s]\n", temporary.c_str());
        return FALSE;
    }
    file->SetStartTime(condition.FileStartTime);
    file->SetCondition(*condition.GetCondition());
    bool appended = true;
    for (INT64 index = 0; appended && index < store.GetRecordCount(); ++index) {
        appended = store.ReadRecord(index, *held) != FALSE;
        if (relaid)
            CopyListedValues(*held, positions, *target);
        appended = appended && file->AppendRecord(relaid ? *target : *held, CZmDataFile::kMarkReopened) != -1;
    }
    const bool closed = file->Close() != FALSE;
    if (!appended || !closed) {
        WriteLog("保存用の一時ファイルに書き込めません [%s]\n", temporary.c_str());
        return FALSE;
    }
    return TRUE;
}

std::string CViewerApp::MoveToBackup(const std::string& target)
{
    const PathParts parts = SplitPath(target);
    const std::string folder = parts.folder + "Backup";
    if (!win::CreateFolders(folder)) {
        WriteLog("控えのフォルダを作成できません [%s]\n", folder.c_str());
        return std::string();
    }
    const std::string backup
        = FormatText("%s/%s-%d%s", folder.c_str(), parts.title.c_str(), NextBackupNumber(folder), parts.extension.c_str());
    if (!MoveDataFile(target, backup, false)) {
        WriteLog("控えに移せません [%s] → [%s]\n", target.c_str(), backup.c_str());
        return std::string();
    }
    return backup;
}
