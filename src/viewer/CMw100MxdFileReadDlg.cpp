/*
 * Lists the .mxd files of a folder and converts the chosen ones into the application's data store
 * under a registered measuring condition. RefreshFileList sorts the files into two kinds by name,
 * and TakeChosenRows turns the selected rows back into paths of each kind. OnConvert then depends
 * on the position: position 0 loads the condition and rebuilds the store, while higher positions
 * are converted into the store as it stands and so need position 0 first. The paths converted for
 * position 0 are kept, so that a later choice is converted together with them.
 */
#include "viewer/CMw100MxdFileReadDlg.h"

#include "acquisition/files/CDataMem.h"
#include "app/CEnvironmentSettings.h"
#include "app/shared/CFileSelectCatalogue.h"
#include "core/DrawUtility.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ScanChannels.h"
#include "viewer/CMxdConverter.h"
#include "viewer/CViewerApp.h"
#include "viewer/PathParts.h"
#include "win/dialogs/CDataExchange.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <ctime>
#include <iterator>

namespace {

constexpr int kMw100MxdFileReadDlgListFontHeight = 14;
constexpr std::size_t kKindLetter = 3;

// The labels share the id -1, as no code here looks them up. The close button carries IDOK, which
// OnCommand leaves to CDialog.
win::DialogTemplate MxdFileReadTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_MW100_MXD_FILE_READ;
    dialog.caption = "MXDファイル読み込み";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 320;
    dialog.cy = 230;
    dialog.items = {
        { -1, ControlKind::Static, "計測条件", Units(7, 9, 40, 10) },
        { IDC_MXD_READ_CONDITION, ControlKind::ComboBox, "", Units(50, 7, 120, 100), CBS_DROPDOWNLIST | WS_VSCROLL },
        { -1, ControlKind::Static, "登録順番", Units(182, 9, 36, 10) },
        { IDC_MXD_READ_POSITION, ControlKind::ComboBox, "", Units(222, 7, 50, 150), CBS_DROPDOWNLIST | WS_VSCROLL },
        { -1, ControlKind::Static, "データフォルダ", Units(7, 27, 52, 10) },
        { IDC_MXD_READ_FOLDER, ControlKind::Edit, "", Units(62, 25, 196, 13), ES_AUTOHSCROLL },
        { IDC_MXD_READ_BROWSE, ControlKind::PushButton, "参照", Units(263, 25, 50, 13) },
        { IDC_MXD_READ_LIST, ControlKind::ListCtrl, "", Units(7, 44, 306, 156),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS },
        { IDC_MXD_READ_CONVERT, ControlKind::PushButton, "読み込み", Units(203, 208, 53, 14) },
        { IDOK, ControlKind::PushButton, "閉じる", Units(260, 208, 53, 14) },
    };
    return dialog;
}

std::string ModifiedText(INT64 modified)
{
    const std::tm local = LocalTimeOf(modified);
    return FormatText("%d/%02d/%02d %2d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

CMw100MxdFileReadDlg::CMw100MxdFileReadDlg(win::CWnd* parent)
    : CDialog(MxdFileReadTemplate(), parent)
{
}

void CMw100MxdFileReadDlg::DoDataExchange(win::CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    win::DDX_Control(pDX, IDC_MXD_READ_LIST, m_list);
    win::DDX_Control(pDX, IDC_MXD_READ_CONDITION, m_conditionCombo);
    win::DDX_Control(pDX, IDC_MXD_READ_POSITION, m_positionCombo);
    win::DDX_Control(pDX, IDC_MXD_READ_FOLDER, m_folderEdit);
}

BOOL CMw100MxdFileReadDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    std::vector<std::string> names;
    if (CConditionInfoAll* condition = GetApp() != nullptr ? GetApp()->GetCurrentCondition() : nullptr)
        condition->ListConditions(names);
    if (names.empty()) {
        ShowMessageBox(this, "計測条件が登録されていません。", std::string(), MB_OK);
        // Without a condition there is nothing to convert by, so the dialog ends before its lists
        // are filled.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (const std::string& name : names)
        m_conditionCombo.AddString(name);
    m_conditionCombo.SetCurSel(0);
    // Positions count from 0, so the index chosen in the box is the position itself.
    for (int position = 0; position < kPositions; ++position)
        m_positionCombo.AddString(FormatText("%2d台目", position));
    m_positionCombo.SetCurSel(0);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.SetListFont(DefaultFixedPitchFont(kMw100MxdFileReadDlgListFontHeight, FW_NORMAL));
    int column = 0;
    for (const char* heading : { "  ファイル名            ", "  サイズ  ", "      更新日時      " })
        m_list.AddColumn(heading, 0, column++);
    return TRUE;
}

BOOL CMw100MxdFileReadDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_MXD_READ_BROWSE:
        OnBrowse();
        return TRUE;
    case IDC_MXD_READ_CONVERT:
        OnConvert();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

bool CMw100MxdFileReadDlg::IsSecondKind(const std::string& name)
{
    // Looks at the fourth character alone: "abcM01.mxd" is of the second kind, "abc001.mxd" of the
    // first. Names of three characters or fewer count as the first kind.
    return name.size() > kKindLetter && (name[kKindLetter] == 'm' || name[kKindLetter] == 'M');
}

void CMw100MxdFileReadDlg::OnBrowse()
{
    const std::string typed = m_folderEdit.GetWindowText();
    const std::string chosen = CFileSelectCatalogue::BrowseFolder(*this, typed, typed);
    // An empty result leaves the typed folder in place, and the list is refreshed from it all the
    // same.
    if (!chosen.empty())
        m_folderEdit.SetWindowText(chosen);
    RefreshFileList();
}

// The rows name files of the folder they were listed from, whatever the edit says later.
void CMw100MxdFileReadDlg::RefreshFileList()
{
    const std::string folder = m_folderEdit.GetWindowText();
    std::vector<win::FileEntry> kind1;
    std::vector<win::FileEntry> kind2;
    for (win::FileEntry& entry : win::FindFiles(folder + "/*.mxd")) {
        if (!entry.isFolder)
            (IsSecondKind(entry.name) ? kind2 : kind1).push_back(std::move(entry));
    }
    // Folder and file lists change together or not at all. When the folder has no matching file,
    // the earlier ones stay and their rows are shown again, so the rows still agree with
    // m_listedFolder.
    if (!kind1.empty() || !kind2.empty()) {
        m_listedFolder = folder;
        m_kind1Files = std::move(kind1);
        m_kind2Files = std::move(kind2);
    }
    m_list.DeleteAllItems();
    // The first kind goes before the second; TakeChosenRows relies on this order to find a row's
    // file.
    for (const auto* files : { &m_kind1Files, &m_kind2Files }) {
        for (const win::FileEntry& entry : *files)
            AddRow(entry);
    }
}

void CMw100MxdFileReadDlg::AddRow(const win::FileEntry& entry)
{
    const int row = m_list.GetItemCount();
    m_list.SetCellText(row, 0, entry.name);
    // Whole kilobytes, rounded down: a file of 1023 bytes shows as 0KB.
    m_list.SetCellText(row, 1, FormatText("%6lldKB", static_cast<long long>(entry.size / 1024)));
    m_list.SetCellText(row, 2, ModifiedText(entry.modified));
}

void CMw100MxdFileReadDlg::TakeChosenRows(std::vector<std::string>& kind1, std::vector<std::string>& kind2) const
{
    std::vector<int> rows;
    m_list.GetSelectedItems(rows);
    // Rows beyond the limit are dropped without a message.
    if (rows.size() > kMaxChosenRows)
        rows.resize(kMaxChosenRows);
    // Rows continue from the first kind into the second: with 3 files of the first kind, row 4 is
    // index 1 of the second.
    const std::size_t firstKind = m_kind1Files.size();
    for (const int row : rows) {
        const auto index = static_cast<std::size_t>(row);
        if (index < firstKind)
            kind1.push_back(m_listedFolder + "/" + m_kind1Files[index].name);
        else if (index - firstKind < m_kind2Files.size())
            kind2.push_back(m_listedFolder + "/" + m_kind2Files[index - firstKind].name);
    }
}

void CMw100MxdFileReadDlg::OnConvert()
{
    auto* app = dynamic_cast<CViewerApp*>(GetApp());
    std::vector<std::string> kind1;
    std::vector<std::string> kind2;
    TakeChosenRows(kind1, kind2);
    if (kind1.empty() && kind2.empty()) {
        ShowMessageBox(this, "変換するファイルを選択してください", std::string(), MB_OK);
        return;
    }
    if (app == nullptr || app->GetCurrentCondition() == nullptr || app->GetDataStore() == nullptr)
        return;
    // No selection gives -1, which is taken as position 0.
    const int position = std::max(m_positionCombo.GetCurSel(), 0);
    if (position == 0)
        ConvertFirstPosition(*app, std::move(kind1), std::move(kind2));
    else
        ConvertFiles(*app->GetCurrentCondition(), position, *app->GetDataStore(), kind1, kind2);
}

// A loaded data set is let go first, asking to save it when changed; the
// store is then made anew and every file chosen for position 0 converted again.
void CMw100MxdFileReadDlg::ConvertFirstPosition(
    CViewerApp& app, std::vector<std::string> kind1, std::vector<std::string> kind2)
{
    // When the data set is not released, the kept paths, the condition and the store stay as they
    // were.
    if (!app.ReleaseDataSet())
        return;
    // Appended, not replaced: PrepareStore makes the store anew, so files from earlier conversions
    // have to be converted again along with the new ones.
    m_kind1Paths.insert(
        m_kind1Paths.end(), std::make_move_iterator(kind1.begin()), std::make_move_iterator(kind1.end()));
    m_kind2Paths.insert(
        m_kind2Paths.end(), std::make_move_iterator(kind2.begin()), std::make_move_iterator(kind2.end()));
    const std::string name = m_conditionCombo.GetLBText(std::max(m_conditionCombo.GetCurSel(), 0));
    // Stays empty when PrepareStore fails; the name is set only once the store is ready for that
    // condition.
    m_conditionName.clear();
    if (!PrepareStore(app, name))
        return;
    m_conditionName = name;
    ConvertFiles(*app.GetCurrentCondition(), 0, *app.GetDataStore(), m_kind1Paths, m_kind2Paths);
    // The data file is named after the first file of the first kind; with only second-kind files
    // the path is left alone.
    if (!m_kind1Paths.empty())
        app.SetDataFilePath(
            FormatText("%s/%s.sbd", app.Settings().DataPath.c_str(), SplitPath(m_kind1Paths.front()).title.c_str()));
}

bool CMw100MxdFileReadDlg::PrepareStore(CViewerApp& app, const std::string& name)
{
    CConditionInfoAll& condition = *app.GetCurrentCondition();
    CDataMem& store = *app.GetDataStore();
    if (!condition.Load(name, false, nullptr) || condition.GetCondition() == nullptr) {
        WriteLog("MXDファイル読み込み: 計測条件を読めません [%s]\n", name.c_str());
        // Both failures free the store, so no data of the previous condition remains in it.
        store.Free();
        return false;
    }
    // The layout is built from the condition just loaded and before Init, which needs the scan
    // record size that comes from it.
    app.DisplayScan().BuildLayout(ScanChannelsOf(condition));
    if (store.Init(kRecordsPerBlock, condition.GetChannelCount(CConditionInfoAll::kMeasuredChannels),
            condition.GetChannelCount(CConditionInfoAll::kCalculationChannels), condition.GetChannelList(),
            app.DisplayScan().GetScanRecordSize())
        == -1) {
        WriteLog("MXDファイル読み込み: データメモリを確保できません [%s]\n", name.c_str());
        store.Free();
        return false;
    }
    return true;
}

BOOL CMw100MxdFileReadDlg::ConvertFiles(const CConditionInfoAll& condition, int position, CDataMem& store,
    const std::vector<std::string>& kind1, const std::vector<std::string>& kind2)
{
    // Higher positions add to the records of position 0, so a conversion must have been made and
    // have left at least one record; otherwise the store is not touched.
    if (position > 0 && (!HasConverted() || store.GetRecordCount() == 0)) {
        ShowMessageBox(this, "０台目のデータが読み込まれていません", "確認", MB_OK);
        return FALSE;
    }
    CMxdConverter converter(condition, store);
    return converter.Convert(position, kind1, kind2);
}
