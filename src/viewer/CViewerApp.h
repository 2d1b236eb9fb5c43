#pragma once
// The viewer's application object: the shared part without instruments,
// engine or alarm table, with the viewer's start-up and shut-down, its
// command line and settings file, and the state of the loaded data set.

#include "app/shared/CVexa95AppBase.h"
#include "app/shared/DataFileSelection.h"
#include "ui/frame/CRecordCsvHost.h"
#include "viewer/CViewerChannelList.h"
#include "viewer/CViewerEnvironment.h"
#include "viewer/CViewerMemoryReserve.h"

#include <memory>
#include <string>
#include <vector>

class CCommandLineInfo2;
class CViewerDoc;

class CViewerApp : public CVexa95AppBase, public CRecordCsvHost {
public:
    static constexpr char kProfileName[] = "Zelmora Ver4 Viewer";
    static constexpr char kProgramName[] = "ZelmoraViewer";
    static constexpr char kBootLayoutName[] = "_BootDisplay2";
    static constexpr UINT kDocumentResource = 502;
    static constexpr int kViewerLayoutFileType = 1;
    static constexpr UINT kReadCompactFlashCommand = 32879;
    // The name a merge of listed files is made under, with a number added.
    static constexpr char kMergeFileName[] = "ZELMORATEMP6285XX.sbd";

    // The memory reserve's blocks come from the allocator (tests refuse them).
    explicit CViewerApp(CViewerMemoryReserve::Allocator allocator = {});
    ~CViewerApp() override;

    // Start-up in its order; FALSE ends the process (ExitInstance still runs).
    BOOL InitInstance() override;
    // The settings first, then the data set, the layouts and the framework.
    int ExitInstance() override;

    std::string GetIniFileName() const override;
    std::string GetBootLayoutName() const override { return kBootLayoutName; }
    win::CSingleDocTemplate* CreateDocTemplate() override;
    void InstallObjectFactory() override;
    // Replayed values never sound the alarm.
    BOOL RequestAlarmSound() override { return FALSE; }
    BOOL IsViewerProgram() const override { return TRUE; }
    // A section of the trend, through the save dialog into the data folder's "CSV" folder.
    BOOL ExportDataCsv(INT64 first, INT64 last, int elapsed) override;
    // The model objects of a data set: the layouts of ".dpe" files, the
    // condition sets, the data stores and the catalogue.
    void CreateDataObjects();
    void BuildCommandTable();
    // Every measurement condition gets a display setting of its own: its
    // ".dpg" copied to a missing ".dpe" (never over one); the current layout
    // is read again when its ".dpe" was missing and a data set is loaded.
    void CopyMeasurementDisplaySettings();

    // Command 57601: the file chosen in the data-file selection is opened.
    void OnFileOpen() override;
    // The data-file selection; on OK the path and the selection record are filled.
    virtual BOOL SelectDataFile(std::string& path);
    // A picture goes to the document's page; with a file or channel list the
    // listed files are merged first (the merge file is deleted once read);
    // an empty path loads the daily files of the selection's range.
    win::CDocument* OpenDocumentFile(const char* path) override;
    // The path of the merged file, or empty when a file cannot be read or
    // the merge cannot be written.
    std::string MergeListedDataFiles(
        const std::vector<std::string>& files, const std::string& fileName, const std::string& folder);

    // Command 32879: the MW100 import; on "閉じる" after a conversion the
    // converted records become the document, the data file path their
    // default file. The main window's title is reset in any case.
    void OnReadCompactFlashData();
    // A loaded data set unloaded, after the document asked to save its
    // changes; FALSE when the user kept it.
    BOOL ReleaseDataSet();

    // Close, save and save as (57602 to 57604) go to the document while a data
    // file is loaded; the import (32879) is always offered.
    BOOL OnAppCommand(UINT id) override;
    BOOL OnUpdateCommandUI(win::CCmdUI* ui) override;
    // The loaded data set as a data file at the path (".SBD" added to a name
    // without "."); a file there moves to "Backup" beside it under the next
    // number. FALSE, with the failure shown, when nothing was saved.
    BOOL SaveDataFileWithBackup(const std::string& path);
    // The file a save to the path writes.
    static std::string SaveTargetOf(const std::string& path);

    void LoadEnvironment();
    void SaveEnvironment();
    BOOL IsEnvironmentLoaded() const { return m_environment.IsLoaded(); }

    // The record of what opens next, filled by the command line and the
    // data file selection.
    DataFileSelection& Selection() { return m_selection; }
    const std::string& GetLastViewFolder() const { return m_environment.LastViewPath; }
    void SetLastViewFolder(const std::string& folder) { m_environment.LastViewPath = folder; }
    int GetStartPage() const { return m_startPage; }
    BOOL IsDataSetShown() const { return m_dataSetShown ? TRUE : FALSE; }
    void SetDataSetShown(BOOL shown) { m_dataSetShown = shown != FALSE; }
    INT64 GetDisplayPoint() const { return m_displayPoint; }
    void SetDisplayPoint(INT64 point) { m_displayPoint = point; }
    const CViewerMemoryReserve& MemoryReserve() const { return m_memoryReserve; }

    // Answers from the loaded data set; the newest scan is the record at the
    // display point.
    using AlarmRows = std::vector<std::vector<std::string>>;
    // A message of a time the history holds changes nothing (FALSE); a new
    // one marks the condition and the data store changed.
    BOOL SyncMessageHistory(std::unique_ptr<CHisMsgDat>& record) override;
    // The alarm logs of the selection's files, or of the current data file.
    int ListAlarmFiles(std::vector<std::string>& files) override;
    // The alarm rows of the loaded data set, read again from its logs.
    int LoadAlarmRows();
    const AlarmRows& GetAlarmRows() const { return m_alarmRows; }
    std::string GetEditModeTitle() const;
    std::string GetRecordCountText() const;
    // The first loaded record's time in style 0 to 11; another style leaves the text.
    void FormatTimeText(std::string& text, int style) const;
    void GetChannelListHeader(std::vector<CViewerChannelList::Column>& columns);
    void LoadChannelListWidths(CListCtrlEx& list);
    void GetChannelListRow(const CConditionInfoAll& set, CListCtrlEx& list, int row) const;
    // The viewer's catalogue has no instrument or recording items, and they get no text.
    void BuildSystemInfoTables() override;
    BOOL FormatSystemInfo(int type, int format, std::string& text) override;

    // The temporary files of saves that ended half-way, in the folder (ending in "/"), but those held by a save.
    static void RemoveStaleSaveTemporaries(const std::string& folder);

protected:
    // The last step of a save, the written temporary file taking the target's name; apart, so that a test can end
    // the program right before it.
    virtual bool ReplaceWithSaved(const std::string& temporary, const std::string& target);
    // The loaded file counts as a recording that started with its first record.
    void FillMeasurementInputs(SystemInfoInputs& inputs) const override;
    void RunFunctionKeyDialog() override;

private:
    BOOL StartFramework();
    void TakeCommandLine(const CCommandLineInfo2& info);
    BOOL OpenMainWindow(BOOL& openedFile);
    bool HasDisplaySetting(const std::string& name) const;
    std::string MergeSelectedFiles(const std::string& path);
    void DeleteMergeFile(const std::string& path);
    CViewerDoc* ViewerDocument() const;
    BOOL FailSave();
    // The suggested "<first>-<last>.csv" in the data folder's "CSV" folder, or the user's choice.
    BOOL ChooseCsvFile(INT64 first, INT64 last, std::string& path);
    BOOL WriteDataSetTo(const std::string& temporary);
    // In the folders where the data sets are saved: the data folder and the last one viewed.
    void RemoveSaveLeftoversAtStart();
    // The backup's path, a second name of the target's file; empty when none was made.
    std::string LinkToBackup(const std::string& target);
    void DropBackup(const std::string& backup, const std::string& target);

    CViewerMemoryReserve m_memoryReserve;
    CViewerEnvironment m_environment;
    DataFileSelection m_selection;
    int m_startPage = 0;
    bool m_openSelectionAtStart = false;
    bool m_dataSetShown = false;
    INT64 m_displayPoint = 0;
    bool m_exited = false;
    AlarmRows m_alarmRows;
    CViewerChannelList m_channelList;
};
