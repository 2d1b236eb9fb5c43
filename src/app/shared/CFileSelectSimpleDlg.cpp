/*
 * Lets the user pick data files from one folder and keeps the choice for the caller. Opening the
 * dialog only posts a refresh command; its handler builds the catalogue for m_folder and fills the
 * list from it, and a change of folder takes the same two steps. List rows and catalogue rows
 * share their numbers, so a selected row leads straight to its entry. OK gathers the selected
 * rows, stores the path of one of them and closes, after which GetSelection hands out the stored
 * result.
 */
#include "app/shared/CFileSelectSimpleDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "app/ListDialogPlacement.h"
#include "app/shared/CFileListServices.h"
#include "app/shared/CVexa95AppBase.h"
#include "core/ControlUtility.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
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

namespace {

constexpr int kListFontHeight = 14;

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
    // The list has no LVS_SINGLESEL style, so several rows can be selected at once.
    // LVS_SHOWSELALWAYS keeps them visible while the folder edit has the focus.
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
    // Without an application object the folder starts empty.
    m_folder = app != nullptr ? app->Settings().DataPath : std::string();
    m_catalogue.Clear();
    m_selectedRows.clear();
    SetupList();
    // Comes after SetupList so that the list already has its columns when the stored placement is
    // applied.
    LoadPlacement();
    // Posted rather than called, so this method returns before the catalogue is built, and the
    // build then runs from the message loop. OnCommand picks the message up by its id.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_FILE_SELECT_REFRESH, 0), 0);
    return TRUE;
}

// Reports what the last successful ValidateSelection stored. Files is filled only for two or more
// selected rows: with one row it stays empty and path alone names the file. A Mode of 0 becomes 1,
// and another Mode is kept.
BOOL CFileSelectSimpleDlg::GetSelection(std::string& path, DataFileSelection& selection)
{
    path = m_chosenPath;
    if (selection.Mode == 0)
        selection.Mode = 1;
    selection.Text = m_folder;
    selection.Files.clear();
    if (m_selectedRows.size() > 1)
        selection.Files = m_catalogue.PathsByStart(m_selectedRows);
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

// Rebuilds the catalogue only; the caller must call FillList afterwards to show it. Build gets a
// callback that pumps messages, so input can arrive in the middle of it. The controls are disabled
// for that time to keep a second refresh, a sort or OK from starting on a half-built catalogue.
void CFileSelectSimpleDlg::UpdateFileList()
{
    win::CWaitCursor wait;
    EnableControls(FALSE);
    m_catalogue.Build(m_folder, this, [this] { PumpMessages(); });
    EnableControls(TRUE);
}

// The leading :: picks the free function; the bare name would find this method again.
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
    return m_catalogue.FillList(m_list);
}

// Sorting changes which entry a row number stands for, so the list is refilled and the selection
// starts again at the first row.
void CFileSelectSimpleDlg::SortByColumn(int column)
{
    win::CWaitCursor wait;
    m_catalogue.SortByColumn(column, TRUE);
    if (FillList() > 0)
        m_list.SelectItem(0);
}

// Starts from -1 to include row 0, then continues after each row found until the answer is
// negative. Rows beyond the catalogue are left out, so the collected numbers can index it.
void CFileSelectSimpleDlg::GetSelectedRows()
{
    m_selectedRows.clear();
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        if (static_cast<std::size_t>(row) < m_catalogue.Rows().size())
            m_selectedRows.push_back(row);
    }
}

int CFileSelectSimpleDlg::FindEarliestRow()
{
    return m_catalogue.FindEarliestRow(m_selectedRows);
}

// Collects the rows afresh, because earlier numbers may predate a sort or a change of folder. A
// negative row means there is nothing to choose: the user is warned, the dialog stays open and
// m_chosenPath keeps its value.
BOOL CFileSelectSimpleDlg::ValidateSelection()
{
    GetSelectedRows();
    const int row = FindEarliestRow();
    if (row < 0) {
        m_list.SetFocus();
        win::MessageBox(GetSafeHwnd(), "ファイルを選択してください。", "警告", MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    m_chosenPath = m_catalogue.EntryOf(row).FilePath;
    return TRUE;
}

void CFileSelectSimpleDlg::OnOK()
{
    if (!ValidateSelection())
        return;
    // Saved before the base class closes the dialog, while the window and its columns can still be
    // read.
    SavePlacement();
    CDialog::OnOK();
}

void CFileSelectSimpleDlg::OnCancel()
{
    SavePlacement();
    CDialog::OnCancel();
}

// Looks at the Return key before the dialog's own handling, which would press the default button
// OK instead of applying the typed folder.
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
    // Return in another control is left to the base class. The handle test also covers the time
    // before the edit is attached.
    if (m_folderEdit.GetSafeHwnd() == nullptr || msg->hwnd != m_folderEdit.GetSafeHwnd())
        return FALSE;
    ApplyTypedFolder();
    // The key counts as handled even if the typed folder was refused, so a mistyped path cannot
    // close the dialog.
    return TRUE;
}

void CFileSelectSimpleDlg::ApplyTypedFolder()
{
    std::string typed;
    m_folderEdit.GetWindowText(typed);
    typed = CFileSelectCatalogue::WithoutTrailingSeparators(typed);
    // A folder that does not exist is replaced in the edit by the current one, and the list stays
    // as it is.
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

// An empty answer from BrowseFolder leaves folder and list alone.
void CFileSelectSimpleDlg::OnBrowse()
{
    std::string typed;
    m_folderEdit.GetWindowText(typed);
    const std::string chosen = CFileSelectCatalogue::BrowseFolder(*this, typed, m_folder);
    if (!chosen.empty())
        ChangeFolder(chosen);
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
            // Posts the same command as a click on OK, so a double click passes through
            // ValidateSelection too, and the dialog does not close while the list is still sending
            // its notification.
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
    // The resizer sees each message first; one it consumes does not reach the base class.
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}
