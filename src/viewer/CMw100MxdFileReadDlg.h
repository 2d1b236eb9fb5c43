#pragma once
// The import of MW100 data files ("MXDファイル読み込み"): a measurement
// condition, the recorder's position in it and ".mxd" files of a folder are
// chosen, and every "読み込み" converts them into the primary data store laid
// out by the condition. Position 0 makes the store anew from every file
// chosen for it so far; a later position adds the chosen files' channels to
// the records of position 0. "閉じる" ends the dialog with IDOK, after which
// the application shows the converted records.

#include "ui/controls/CListCtrlEx.h"
#include "win/controls/CComboBox.h"
#include "win/controls/CEdit.h"
#include "win/dialogs/CDialog.h"
#include "win/io/FileSystem.h"

#include <string>
#include <vector>

class CConditionInfoAll;
class CDataMem;
class CViewerApp;

constexpr UINT IDD_MW100_MXD_FILE_READ = 745;
constexpr int IDC_MXD_READ_BROWSE = 2720;
constexpr int IDC_MXD_READ_LIST = 2721;
constexpr int IDC_MXD_READ_CONDITION = 4073;
constexpr int IDC_MXD_READ_FOLDER = 4074;
constexpr int IDC_MXD_READ_POSITION = 4075;
constexpr int IDC_MXD_READ_CONVERT = 4077;

class CMw100MxdFileReadDlg : public win::CDialog {
public:
    static constexpr int kPositions = 20;
    static constexpr std::size_t kMaxChosenRows = 1024;
    static constexpr int kRecordsPerBlock = 3600;

    explicit CMw100MxdFileReadDlg(win::CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(win::CDataExchange* pDX) override;

    // The ".mxd" files of the folder in the folder edit: kind 1 first, then
    // kind 2; a folder without any keeps the files listed before.
    void RefreshFileList();
    void OnConvert();
    // Above position 0 it needs the records of a position-0 conversion of
    // this dialog, and says so when there are none. FALSE when nothing was converted.
    BOOL ConvertFiles(const CConditionInfoAll& condition, int position, CDataMem& store,
        const std::vector<std::string>& kind1, const std::vector<std::string>& kind2);
    // A position-0 conversion made the store for the condition.
    bool HasConverted() const { return !m_conditionName.empty(); }

    // A name whose fourth character is "m" or "M".
    static bool IsSecondKind(const std::string& name);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnBrowse();
    void AddRow(const win::FileEntry& entry);
    void TakeChosenRows(std::vector<std::string>& kind1, std::vector<std::string>& kind2) const;
    // The condition loaded, the display scan and the store laid out from it (the store emptied).
    bool PrepareStore(CViewerApp& app, const std::string& name);
    void ConvertFirstPosition(CViewerApp& app, std::vector<std::string> kind1, std::vector<std::string> kind2);

    CListCtrlEx m_list;
    win::CComboBox m_conditionCombo;
    win::CComboBox m_positionCombo;
    win::CEdit m_folderEdit;
    // The listed files and the folder they are in.
    std::string m_listedFolder;
    std::vector<win::FileEntry> m_kind1Files;
    std::vector<win::FileEntry> m_kind2Files;
    // Every path chosen for position 0 while the dialog lives.
    std::vector<std::string> m_kind1Paths;
    std::vector<std::string> m_kind2Paths;
    // The condition of the last position-0 conversion.
    std::string m_conditionName;
};
