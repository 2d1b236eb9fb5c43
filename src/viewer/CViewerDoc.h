#pragma once
// The viewer's document: the recorded data set that the pages replay. Opening
// reads the file's condition with its display setting and loads the records
// of the selected time range into the primary data store; without a path it
// loads the daily files of that range.

#include "ui/frame/CVexa95Doc.h"

#include <string>
#include <vector>

class CDataMem;
class CGetBuffer;
class CViewerApp;
class CViewerView;
class CZmDataFile;

namespace win {
class CWnd;
}

class CViewerDoc : public CVexa95Doc {
public:
    // The document shows this instead of the name of a merge file.
    static constexpr char kUntitledName[] = "Untitle";
    static constexpr char kMergeFileMarker[] = "ZELMORATEMP6285XX";
    // Sent to the main window once a data set is loaded or unloaded.
    static constexpr UINT kDataSetMessage = 0x83EA;
    static constexpr WPARAM kDataSetLoaded = 4;
    static constexpr WPARAM kDataSetUnloaded = 5;

    BOOL OnOpenDocument(const char* path) override;
    // The records an import converted into the primary data store, shown with
    // the pages of the condition's title; the data set has no file of its own.
    void ShowImportedDataSet();
    // Before another file, on closing and at exit: the layout and data
    // questions, then the unload. FALSE when the user cancels or a save fails.
    BOOL SaveModified() override;
    // Command 57602: SaveModified; the document stays.
    void OnFileClose();
    // The data-loaded flag goes before the framework's close.
    void OnCloseDocument() override;
    // Command 57604: the data set written under a chosen name, suggested
    // "<title>-1.SBD" beside the file or "Untitle.SBD" for a merge.
    void OnFileSaveAs();
    // Command 57603: over the data set's own file, or under a chosen name when it has none.
    void OnFileSave();
    // Writes only for another path (case aside) or changed data; always TRUE.
    BOOL OnSaveDocument(const char* path);
    // To the path, or to the document's own file when it is empty.
    BOOL SaveDataTo(const std::string& path = std::string());
    // To the data set's own file, or, for one without (a merge, the day
    // files), to a file the user names; the path written, empty when nothing was.
    std::string SaveToOwnFile();
    static std::string SuggestedSaveAsName(const std::string& current);
    // Files of version 0x1005 keep their alarm history inside: it goes to
    // "<title>ALM-%03d.csv" beside the file, and the file is rewritten in the
    // current version without it. TRUE when the file was rewritten.
    BOOL ExportAlarmHistoryCsv(const std::string& path);
    // Leaves layout-change mode, empties both stores and shows the start-up page again.
    void UnloadDataSet();
    // The merge file is shown as "Untitle" and never joins the recent-file list.
    void SetPathName(const std::string& path, BOOL addToMRU = TRUE) override;
    // In layout-change mode the picture goes onto the shown page; FALSE otherwise.
    BOOL InsertPicture(const std::string& path);
    // The records of the selection's time range into the primary data store.
    BOOL LoadRecordsInRange(CZmDataFile& file);
    // The day files "YYYYMMDD*.SBD" of the data folder from the start day to
    // the end day; TRUE when at least one record was loaded.
    BOOL LoadDailyFilesInRange(INT64 start, INT64 end, CDataMem& store);

    int GetRecordCount() const { return m_recordCount; }
    void SetRecordCount(int count) { m_recordCount = count; }
    // The path opened last, the one saving compares against.
    const std::string& GetFilePath() const { return m_filePath; }
    void SetModifiedFlag(BOOL modified) { m_modified = modified != FALSE; }
    BOOL IsModified() const { return m_modified ? TRUE : FALSE; }

    static BOOL IsPicturePath(const std::string& path);

    static constexpr char kNoMemoryForRange[] = "メモリが不足しています。範囲を指定して読み込んでください。";
    static constexpr char kNoMoreMemory[] = "これ以上メモリが確保できません。";

private:
    struct DailyLoad;
    struct RangeLoad;

    static void ShowLoadMessage(const char* text);
    BOOL LoadDailyFile(DailyLoad& load, const std::string& path);
    void ReadDailyRecords(DailyLoad& load, CZmDataFile& file, CGetBuffer& source, const std::vector<int>& channels);
    BOOL OpenDailyFiles(CViewerApp& app);
    BOOL OpenDataFile(CViewerApp& app, const std::string& path);
    BOOL ReadCondition(CViewerApp& app, CZmDataFile& file);
    void ApplyDisplaySetting(CViewerApp& app);
    void ShowLoadedDataSet(CViewerApp& app);
    void TellMainWindow(CViewerApp& app);
    void SetDataLinkRecordCount(CViewerApp& app, INT64 count);
    // The main window; while the first file opens, the frame that is about to become it.
    win::CWnd* MainWindow(CViewerApp& app) const;
    void AttachLayoutToView(CViewerApp& app);
    void ResetMainWindowTitle(CViewerApp& app);
    // A merge or the day files: no file of the data set's own to write over.
    bool NeedsNewName(CViewerApp& app) const;
    void AskToSaveLayout(CViewerApp& app, CViewerView& view);
    BOOL SaveChangedData(CViewerApp& app);
    // The path written, empty when the user cancelled or the save failed.
    std::string SaveUnderChosenName(CViewerApp& app);
    void MoveOutOldAlarmHistories(CViewerApp& app);

    int m_recordCount = 0;
    std::string m_filePath;
    bool m_modified = false;
};
