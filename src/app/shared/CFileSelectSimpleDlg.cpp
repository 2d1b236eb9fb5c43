#include "app/shared/CFileSelectSimpleDlg.h"

#include "acquisition/files/CZmdTbl2Proc.h"
#include "acquisition/files/CZmdTbl2PtrSort.h"
#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "app/ListDialogPlacement.h"
#include "app/shared/CFileListServices.h"
#include "app/shared/CFileSelectV4Sort.h"
#include "app/shared/CVexa95AppBase.h"
#include "core/CModeressDlg.h"
#include "core/ControlUtility.h"
#include "core/DrawUtility.h"
#include "core/OperationLog.h"
#include "core/TextUtility.h"
#include "ui/controls/CSelectFolderDialog.h"
#include "ui/controls/ResizerMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"
#include "win/text/Cp932.h"

#include <algorithm>
#include <thread>

namespace {

constexpr int kListFontHeight = 14;
constexpr UINT kBrowseFlags = 0x250;
constexpr int kFolderTextLimit = 260;
constexpr int kChosenPathSize = 259;
constexpr int kFullPathKind = 1;

win::DialogTemplate FileSelectTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_FILE_SELECT_SIMPLE;
    dialog.caption = "ファイル選択";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.cx = 438;
    dialog.cy = 258;
    dialog.resizable = true;
    dialog.items = {
        { IDOK, ControlKind::PushButton, "OK", Units(381, 7, 50, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(381, 24, 50, 14) },
        { IDC_FILE_SELECT_LIST, ControlKind::ListCtrl, "", Units(12, 25, 362, 225),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS },
        { -1, ControlKind::Static, "保存場所", Units(7, 5, 42, 12), SS_CENTER },
        { IDC_FILE_SELECT_FOLDER, ControlKind::Edit, "", Units(55, 5, 251, 14), ES_AUTOHSCROLL },
        { IDC_FILE_SELECT_BROWSE, ControlKind::PushButton, "参照", Units(312, 5, 35, 14) },
    };
    return dialog;
}

// Separators are made "/" first, so that a trail byte 0x5C is never taken for one.
std::string WithoutTrailingSeparators(const std::string& typed)
{
    std::string path = win::ToSlashes(typed);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

CFileSelectSimpleDlg::CFileSelectSimpleDlg(win::CWnd* parent)
    : CDialog(FileSelectTemplate(), parent)
{
}

void CFileSelectSimpleDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_FILE_SELECT_LIST, m_list);
    win::DDX_Control(pDX, IDC_FILE_SELECT_FOLDER, m_folderEdit);
}

BOOL CFileSelectSimpleDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CVexa95AppBase* app = GetApp();
    m_folder = app != nullptr ? app->Settings().DataPath : std::string();
    m_entries.clear();
    m_rows.clear();
    m_selectedRows.clear();
    SetupList();
    LoadPlacement();
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_FILE_SELECT_REFRESH, 0), 0);
    return TRUE;
}

BOOL CFileSelectSimpleDlg::GetSelection(std::string& path, DataFileSelection& selection)
{
    path = m_chosenPath;
    if (selection.Mode == 0)
        selection.Mode = 1;
    selection.Text = m_folder;
    selection.Files.clear();
    if (m_selectedRows.size() > 1) {
        std::vector<const CZmdTbl2Data*> chosen;
        for (std::int32_t row : m_selectedRows)
            chosen.push_back(m_rows[row].Entry);
        std::stable_sort(chosen.begin(), chosen.end(), CZmdTbl2PtrSort(CZmdTbl2Sort::kFirstTime, FALSE));
        for (const CZmdTbl2Data* entry : chosen)
            selection.Files.push_back(entry->FilePath);
    }
    selection.Channels.clear();
    return TRUE;
}

void CFileSelectSimpleDlg::SetupList()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.SetListFont(DefaultFixedPitchFont(kListFontHeight, FW_NORMAL));
    CFileListServices::GetFileListHeader(m_list);
    m_resize.Attach(this);
    m_resize.AddControl(IDC_FILE_SELECT_LIST, 0, 0, 1, 1, false);
    m_resize.AddControl(IDC_FILE_SELECT_FOLDER, 0, 0, 1, 0, false);
    for (int id : { IDC_FILE_SELECT_BROWSE, IDOK, IDCANCEL })
        m_resize.AddControl(id, 1, 0, 0, 0, false);
}

void CFileSelectSimpleDlg::LoadPlacement()
{
    if (CVexa95AppBase* app = GetApp())
        LoadListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

void CFileSelectSimpleDlg::SavePlacement()
{
    CVexa95AppBase* app = GetApp();
    if (app != nullptr && GetSafeHwnd() != nullptr)
        SaveListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

// The worker owns the entry and row lists until it clears the busy flag.
void CFileSelectSimpleDlg::UpdateFileList()
{
    win::CWaitCursor wait;
    EnableControls(FALSE);
    CModeressDlg notice;
    notice.SetShowDelay(kNoticeDelay);
    notice.Open("データファイルテーブル更新", "データファイル一覧を作成中です。お待ちください...", FALSE, this);
    m_started = 0;
    m_busy = 0;
    std::thread worker([this] { RefreshCatalogue(); });
    while (m_started == 0) {
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    while (m_busy != 0) {
        PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    worker.join();
    notice.DestroyWindow();
    EnableControls(TRUE);
}

void CFileSelectSimpleDlg::RefreshCatalogue()
{
    m_busy = 1;
    m_started = 1;
    CVexa95AppBase* app = GetApp();
    CZmdTbl2Proc* processor = app != nullptr ? app->GetCatalogueProcessor() : nullptr;
    if (processor != nullptr) {
        const std::string cataloguePath = m_folder + "/" + processor->GetCatalogueFileName();
        processor->UpdateCatalogue(m_folder, m_entries, cataloguePath, TRUE);
    } else {
        WriteLog("データファイル一覧を作成できません\n");
    }
    int sortColumn = m_sortColumn;
    CFileListServices::GetFileListRow(m_entries, m_rows, &sortColumn);
    m_sortColumn = sortColumn;
    m_busy = 0;
}

void CFileSelectSimpleDlg::PumpMessages()
{
    ::PumpMessages(this);
}

void CFileSelectSimpleDlg::EnableControls(BOOL enable)
{
    for (int id : { IDC_FILE_SELECT_LIST, IDC_FILE_SELECT_FOLDER, IDC_FILE_SELECT_BROWSE, IDCANCEL, IDOK }) {
        if (win::CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

void CFileSelectSimpleDlg::ShowFolderAndList()
{
    m_folderEdit.SetWindowText(m_folder);
    if (FillList() > 0)
        m_list.SelectItem(0);
}

int CFileSelectSimpleDlg::FillList()
{
    m_list.DeleteAllItems();
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const std::vector<std::string>& cells = m_rows[row].Cells;
        for (std::size_t column = 0; column < cells.size(); ++column)
            m_list.SetCellText(static_cast<int>(row), static_cast<int>(column), cells[column]);
    }
    return static_cast<int>(m_rows.size());
}

void CFileSelectSimpleDlg::SortByColumn(int column)
{
    win::CWaitCursor wait;
    if (column == m_sortColumn)
        std::reverse(m_rows.begin(), m_rows.end());
    else
        std::stable_sort(m_rows.begin(), m_rows.end(), CFileSelectV4Sort(column, TRUE));
    m_sortColumn = column;
    if (FillList() > 0)
        m_list.SelectItem(0);
}

void CFileSelectSimpleDlg::GetSelectedRows()
{
    m_selectedRows.clear();
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        if (static_cast<std::size_t>(row) < m_rows.size())
            m_selectedRows.push_back(row);
    }
}

int CFileSelectSimpleDlg::FindEarliestRow()
{
    int earliest = -1;
    for (std::int32_t row : m_selectedRows) {
        if (earliest < 0 || m_rows[row].Entry->FirstTime < m_rows[earliest].Entry->FirstTime)
            earliest = row;
    }
    return earliest;
}

BOOL CFileSelectSimpleDlg::ValidateSelection()
{
    GetSelectedRows();
    const int row = FindEarliestRow();
    if (row < 0) {
        m_list.SetFocus();
        win::MessageBox(GetSafeHwnd(), "ファイルを選択してください。", "警告", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    m_chosenPath = m_rows[row].Entry->FilePath;
    return TRUE;
}

void CFileSelectSimpleDlg::OnOK()
{
    if (!ValidateSelection())
        return;
    SavePlacement();
    CDialog::OnOK();
}

void CFileSelectSimpleDlg::OnCancel()
{
    SavePlacement();
    CDialog::OnCancel();
}

BOOL CFileSelectSimpleDlg::PreTranslateMessage(win::MSG* msg)
{
    if (HandleReturnKey(msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

BOOL CFileSelectSimpleDlg::HandleReturnKey(win::MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN)
        return FALSE;
    if (m_folderEdit.GetSafeHwnd() == nullptr || msg->hwnd != m_folderEdit.GetSafeHwnd())
        return FALSE;
    ApplyTypedFolder();
    return TRUE;
}

void CFileSelectSimpleDlg::ApplyTypedFolder()
{
    std::string typed;
    m_folderEdit.GetWindowText(typed);
    typed = WithoutTrailingSeparators(typed);
    if (!win::FolderExists(typed)) {
        m_folderEdit.SetWindowText(m_folder);
        return;
    }
    ChangeFolder(typed);
}

void CFileSelectSimpleDlg::ChangeFolder(const std::string& folder)
{
    m_folder = folder;
    m_folderEdit.SetWindowText(m_folder);
    UpdateFileList();
    if (FillList() > 0)
        m_list.SelectItem(0);
}

void CFileSelectSimpleDlg::OnBrowse()
{
    std::string start;
    m_folderEdit.GetWindowText(start);
    start = start.substr(0, kFolderTextLimit);
    if (!win::FileExists(start) && !win::FolderExists(start))
        start = m_folder;
    CSelectFolderDialog chooser(GetSafeHwnd(), kBrowseFlags, nullptr, 0);
    if (chooser.BrowseFrom(start.c_str()) != 1)
        return;
    char chosen[kChosenPathSize] = {};
    chooser.GetSelection(chosen, kChosenPathSize, kFullPathKind);
    ChangeFolder(WithoutTrailingSeparators(chosen));
}

BOOL CFileSelectSimpleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_FILE_SELECT_REFRESH: {
        win::CWaitCursor wait;
        UpdateFileList();
        ShowFolderAndList();
        return TRUE;
    }
    case IDC_FILE_SELECT_BROWSE:
        OnBrowse();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CFileSelectSimpleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_FILE_SELECT_LIST) {
        if (header->code == NM_DBLCLK) {
            PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return TRUE;
        }
        if (header->code == LVN_COLUMNCLICK) {
            SortByColumn(reinterpret_cast<const win::NMLISTVIEW*>(lParam)->iSubItem);
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CFileSelectSimpleDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}
