#include "viewer/CViewerApp.h"

#include "acquisition/files/CDataMem.h"
#include "acquisition/files/CSbdFile.h"
#include "acquisition/files/CZmDataFile.h"
#include "acquisition/record/CGetBuffer.h"
#include "acquisition/record/SbdFormat.h"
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
#include "win/io/File.h"
#include "win/io/FileSystem.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>

namespace {

constexpr char kSaveFailed[] = "ファイルの保存に失敗しました";
constexpr char kSaveTemporaryEnd[] = "X.TMX";
constexpr UINT kCloseCommand = 57602;
constexpr UINT kSaveCommand = 57603;
constexpr UINT kSaveAsCommand = 57604;

// Empty or cut short before its header, or with a data file's version.
bool IsBegunDataFile(const std::string& path)
{
    win::File file;
    if (!file.Open(path, win::FileAccess::Read, win::FileShare::DenyNone))
        return false;
    SBD_HEADER header {};
    const long long read = file.Read(&header, sizeof header);
    if (read >= 0 && read < kSbdHeaderSize)
        return true;
    return read == kSbdHeaderSize && header.Version >= kSbdOldestVersion && header.Version <= kSbdVersion;
}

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
// it was; the file it replaces is kept in "Backup" under the next number. The
// backup is a second name of the target, and the temporary file then takes the
// target's name in one step: at every moment the target's name holds the old
// file or the new one, whole. The temporary file is held open from its
// creation to that step, so another program's sweep leaves it alone.
BOOL CViewerApp::SaveDataFileWithBackup(const std::string& path)
{
    if (path.empty() || !m_condition || m_condition->GetCondition() == nullptr || GetDataStore() == nullptr)
        return FailSave();
    const std::string target = SaveTargetOf(path);
    const PathParts parts = SplitPath(target);
    const std::string temporary = parts.folder + parts.title + kSaveTemporaryEnd;
    RemoveStaleSaveTemporaries(parts.folder);
    if (IsFileInUse(target)) {
        WriteLog("保存先のファイルは使用中です [%s]\n", target.c_str());
        return FailSave();
    }
    win::File held;
    if (!held.Open(temporary, win::FileAccess::ReadWrite, win::FileShare::DenyNone, win::FileCreation::CreateAlways)) {
        WriteLog("保存用の一時ファイルを作成できません [%s]\n", temporary.c_str());
        return FailSave();
    }
    if (!WriteDataSetTo(temporary) || !held.Sync()) {
        win::DeleteFile(temporary);
        return FailSave();
    }
    std::string backup;
    if (win::FileExists(target)) {
        backup = LinkToBackup(target);
        if (backup.empty()) {
            win::DeleteFile(temporary);
            return FailSave();
        }
    }
    if (!ReplaceWithSaved(temporary, target)) {
        WriteLog("保存したファイルの名前を変更できません [%s] → [%s]\n", temporary.c_str(), target.c_str());
        if (!backup.empty())
            DropBackup(backup, target);
        win::DeleteFile(temporary);
        return FailSave();
    }
    m_condition->GetCondition()->SetChanged(0);
    GetDataStore()->SetModified(FALSE);
    return TRUE;
}

// A journal of the old file must not stay beside the new one, where it would
// be read as its settings; the backup keeps it.
bool CViewerApp::ReplaceWithSaved(const std::string& temporary, const std::string& target)
{
    const std::string journal = CSbdFile::SettingsJournalPath(target);
    if (win::FileExists(journal) && !win::DeleteFile(journal)) {
        WriteLog("設定の控えを削除できません [%s]\n", journal.c_str());
        return false;
    }
    return win::MoveFile(temporary, target, true);
}

// The save did not happen: the backup name goes, and a journal it kept comes back to the target.
void CViewerApp::DropBackup(const std::string& backup, const std::string& target)
{
    const std::string backupJournal = CSbdFile::SettingsJournalPath(backup);
    if (win::FileExists(backupJournal)) {
        if (!win::LinkFile(backupJournal, CSbdFile::SettingsJournalPath(target)))
            WriteLog("設定の控えを元に戻せません [%s]\n", backupJournal.c_str());
        win::DeleteFile(backupJournal);
    }
    if (!win::DeleteFile(backup))
        WriteLog("控えを削除できません [%s]\n", backup.c_str());
}

void CViewerApp::RemoveSaveLeftoversAtStart()
{
    for (const std::string& folder : { m_settings->DataPath, m_environment.LastViewPath }) {
        if (!folder.empty())
            RemoveStaleSaveTemporaries(folder.back() == '/' ? folder : folder + "/");
    }
}

// Temporary files of saves that a process left when it ended in the middle; a
// save that runs holds its own and keeps it. Only what a save writes goes: a
// file of another program that happens to end so is no data file begun.
void CViewerApp::RemoveStaleSaveTemporaries(const std::string& folder)
{
    for (const win::FileEntry& entry : win::FindFiles(folder + "*" + kSaveTemporaryEnd)) {
        const std::string path = folder + entry.name;
        if (entry.isFolder || IsFileInUse(path) || !IsBegunDataFile(path))
            continue;
        if (win::DeleteFile(path))
            WriteLog("中断した保存の一時ファイルを削除しました [%s]\n", path.c_str());
    }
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

std::string CViewerApp::LinkToBackup(const std::string& target)
{
    const PathParts parts = SplitPath(target);
    const std::string folder = parts.folder + "Backup";
    if (!win::CreateFolders(folder)) {
        WriteLog("控えのフォルダを作成できません [%s]\n", folder.c_str());
        return std::string();
    }
    const std::string backup
        = FormatText("%s/%s-%d%s", folder.c_str(), parts.title.c_str(), NextBackupNumber(folder), parts.extension.c_str());
    if (!win::LinkFile(target, backup)) {
        WriteLog("控えを作成できません [%s] → [%s]\n", target.c_str(), backup.c_str());
        return std::string();
    }
    const std::string journal = CSbdFile::SettingsJournalPath(target);
    if (win::FileExists(journal) && !win::LinkFile(journal, CSbdFile::SettingsJournalPath(backup))) {
        WriteLog("設定の控えを控えに移せません [%s]\n", journal.c_str());
        win::DeleteFile(backup);
        return std::string();
    }
    return backup;
}
