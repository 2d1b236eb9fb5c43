/*
 * Lets the user choose data files from a folder, a time range within them and, optionally, the
 * channels to read. A posted refresh builds the catalogue and fills the list; clicks and movement
 * keys in the list then post an update that derives the range from the selected rows. The earliest
 * selected file is the anchor, m_anchorRow, and its channels fill the channel list. OnOK runs
 * CheckSelection, which stores the path, times and channels that GetSelection later copies out, so
 * GetSelection is to be called after an accepted OK.
 */
#include "viewer/CFileSelectV4Dlg.h"

#include "acquisition/files/CZmDataFile.h"
#include "app/CRegistryProfile.h"
#include "app/ListDialogPlacement.h"
#include "app/shared/CFileListServices.h"
#include "core/ControlUtility.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "ui/controls/ResizerMessages.h"
#include "viewer/CViewerApp.h"
#include "win/controls/ControlMessages.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/GdiTypes.h"

#include <ctime>
#include <memory>

namespace {

constexpr int kListFontHeight = 14;
// The same layout as kTimeFormat in the picker's own notation, so a limit quoted in a message
// reads like the pickers.
constexpr char kPickerFormat[] = "yyyy/MM/dd HH:mm:ss";
constexpr char kTimeFormat[] = "%Y/%m/%d %H:%M:%S";

// Positions are in dialog units, and the resizer set up in InitControls moves the controls from
// there. The channel list starts disabled and becomes usable when channels are restricted.
win::DialogTemplate FileSelectV4Template()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_FILE_SELECT_V4;
    dialog.caption = "ファイル選択";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.cx = 440;
    dialog.cy = 262;
    dialog.resizable = true;
    dialog.items = {
        { -1, ControlKind::Static, "保存場所", Units(7, 8, 36, 10) },
        { IDC_FILE_SELECT_V4_FOLDER, ControlKind::Edit, "", Units(45, 6, 230, 13), ES_AUTOHSCROLL },
        { IDC_FILE_SELECT_V4_BROWSE, ControlKind::PushButton, "参照", Units(280, 6, 40, 13) },
        { IDC_FILE_SELECT_V4_LIST, ControlKind::ListCtrl, "", Units(7, 24, 320, 210),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS },
        { IDC_FILE_SELECT_V4_CHANNEL_LABEL, ControlKind::Static, "読み込みチャネル", Units(334, 8, 99, 10) },
        { IDC_FILE_SELECT_V4_CHANNEL_LIST, ControlKind::ListBox, "", Units(334, 20, 99, 194),
            LBS_EXTENDEDSEL | WS_VSCROLL | WS_HSCROLL | WS_DISABLED },
        { IDC_FILE_SELECT_V4_RESTRICT, ControlKind::CheckBox, "読み込むﾁｬﾈﾙを指定する", Units(334, 220, 99, 10) },
        { IDC_FILE_SELECT_V4_RANGE_LABEL, ControlKind::Static, "範囲", Units(7, 243, 20, 10) },
        { IDC_FILE_SELECT_V4_START, ControlKind::DateTime, "", Units(30, 241, 110, 13), DTS_UPDOWN },
        { IDC_FILE_SELECT_V4_RANGE_DASH, ControlKind::Static, "～", Units(143, 243, 10, 10) },
        { IDC_FILE_SELECT_V4_END, ControlKind::DateTime, "", Units(156, 241, 110, 13), DTS_UPDOWN },
        { IDC_FILE_SELECT_V4_INFO_UPDATE, ControlKind::PushButton, "ファイル情報更新", Units(270, 241, 56, 13), 0, 0,
            true },
        { IDC_FILE_SELECT_V4_REFRESH, ControlKind::PushButton, "ファイル一覧更新", Units(270, 224, 56, 13), 0, 0,
            true },
        { IDOK, ControlKind::PushButton, "開く", Units(334, 241, 48, 14), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Units(385, 241, 48, 14) },
    };
    return dialog;
}

std::string LocalTimeText(INT64 seconds)
{
    const std::tm local = LocalTimeOf(seconds);
    char text[32] = {};
    std::strftime(text, sizeof text, kTimeFormat, &local);
    return text;
}

// Catalogue times are milliseconds; a negative one marks a file that could not be read.
INT64 StartSeconds(const CZmdTbl2Data& entry)
{
    // The fraction is cut: 1999 ms gives 1. The sign is tested first because -500 / 1000 truncates
    // to 0 and would pass for a real time.
    return entry.FirstTime < 0 ? -1 : entry.FirstTime / 1000;
}

// Cut to whole seconds like the start, which matches what the pickers can show and what
// CheckSelection compares.
INT64 EndSeconds(const CZmdTbl2Data& entry)
{
    return entry.LastTime < 0 ? -1 : entry.LastTime / 1000;
}

// A negative time, or one the picker refuses, shows the current time instead.
void ShowTime(win::CDateTimeCtrl& picker, INT64 seconds)
{
    if (seconds < 0 || !picker.SetTime(LocalSystemTimeOf(seconds)))
        picker.SetTime(LocalSystemTimeOf(std::time(nullptr)));
}

// The keys that can move the selection in the list, and with it the range.
bool IsRangeKey(WORD key)
{
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        return true;
    default:
        return false;
    }
}

} // namespace

CFileSelectV4Dlg::CFileSelectV4Dlg(win::CWnd* parent)
    : CDialog(FileSelectV4Template(), parent)
{
}

// Ties the members to their controls. InitControls uses them, so OnInitDialog lets the base class
// run first.
void CFileSelectV4Dlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_FILE_SELECT_V4_LIST, m_list);
    win::DDX_Control(pDX, IDC_FILE_SELECT_V4_CHANNEL_LIST, m_channelList);
    win::DDX_Control(pDX, IDC_FILE_SELECT_V4_FOLDER, m_folderEdit);
    win::DDX_Control(pDX, IDC_FILE_SELECT_V4_START, m_startPicker);
    win::DDX_Control(pDX, IDC_FILE_SELECT_V4_END, m_endPicker);
}

BOOL CFileSelectV4Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* app = dynamic_cast<CViewerApp*>(GetApp());
    m_folder = app != nullptr ? app->GetLastViewFolder() : std::string();
    m_catalogue.Clear();
    m_selectedRows.clear();
    m_channels.clear();
    // Channels are preset from the application's selection in mode 2 alone; in other modes the
    // dialog starts unrestricted.
    if (app != nullptr && app->Selection().Mode == 2)
        m_channels = app->Selection().Channels;
    InitControls();
    // The columns and the resizer are in place before the saved placement is applied, since it
    // concerns both the dialog's size and the list.
    RestoreLayout();
    // Posted rather than called, so that the catalogue is built after initialisation has returned.
    PostMessage(WM_COMMAND, MAKEWPARAM(IDC_FILE_SELECT_V4_REFRESH, 0), 0);
    return TRUE;
}

// Copies what CheckSelection stored. A mode of 0 becomes 1 and another mode is kept.
BOOL CFileSelectV4Dlg::GetSelection(std::string& path, DataFileSelection& selection)
{
    path = m_chosenPath;
    if (selection.Mode == 0)
        selection.Mode = 1;
    selection.StartTime = m_startTime;
    selection.EndTime = m_endTime;
    selection.Text = m_folder;
    selection.Files.clear();
    // One file is described by the path alone; the file list is filled from two rows upwards. The
    // rows are indices into the catalogue, so it must not be rebuilt or sorted in between.
    if (m_selectedRows.size() > 1)
        selection.Files = m_catalogue.PathsByStart(m_selectedRows);
    selection.Channels = m_channels;
    return TRUE;
}

// A new list leaves no anchor: its rows are other rows.
void CFileSelectV4Dlg::BuildCatalogue()
{
    win::CWaitCursor wait;
    // Build calls back to pump messages, so clicks are still delivered while it runs. Disabled
    // controls keep the user from starting a second build or closing the dialog with its buttons
    // halfway.
    EnableControls(FALSE);
    m_catalogue.Build(m_folder, this, [this] { PumpMessages(); });
    m_anchorRow = -1;
    // This enables the channel list as well, restricted or not. Both callers finish with
    // SelectChannels, which disables it again when there is no restriction.
    EnableControls(TRUE);
}

void CFileSelectV4Dlg::InitControls()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.SetListFont(DefaultFixedPitchFont(kListFontHeight, FW_NORMAL));
    CFileListServices::GetFileListHeader(m_list);
    m_startPicker.SetFormat(kPickerFormat);
    m_endPicker.SetFormat(kPickerFormat);
    m_resize.Attach(this);
    // The four numbers are shares of the dialog's growth: move right, move down, widen, heighten.
    // The list takes the full growth both ways, while the buttons at the lower right only move.
    m_resize.AddControl(IDC_FILE_SELECT_V4_LIST, 0, 0, 1, 1, false);
    m_resize.AddControl(IDC_FILE_SELECT_V4_CHANNEL_LABEL, 1, 0, 0, 0, false);
    m_resize.AddControl(IDC_FILE_SELECT_V4_CHANNEL_LIST, 1, 0, 0, 1, false);
    for (int id : { IDC_FILE_SELECT_V4_RESTRICT, IDOK, IDCANCEL })
        m_resize.AddControl(id, 1, 1, 0, 0, false);
    // The folder box widens by half the growth and the browse button moves by the same half: if
    // the dialog gains 100, both take 50 and the gap between them stays.
    m_resize.AddControl(IDC_FILE_SELECT_V4_FOLDER, 0, 0, 0.5, 0, false);
    m_resize.AddControl(IDC_FILE_SELECT_V4_BROWSE, 0.5, 0, 0, 0, false);
    for (int id : { IDC_FILE_SELECT_V4_RANGE_LABEL, IDC_FILE_SELECT_V4_START, IDC_FILE_SELECT_V4_RANGE_DASH,
             IDC_FILE_SELECT_V4_END, IDC_FILE_SELECT_V4_INFO_UPDATE })
        m_resize.AddControl(id, 0, 1, 0, 0, false);
}

// Preset channels need the anchor file's channels in the list to be selected.
void CFileSelectV4Dlg::ShowFileList()
{
    m_folderEdit.SetWindowText(m_folder);
    if (FillList() > 0) {
        m_list.SelectItem(0);
        // Set before UpdateRange, which then sees an unchanged anchor when row 0 is the earliest
        // selected.
        m_anchorRow = 0;
    }
    UpdateRange();
    // Loading selects the whole channel list; SelectChannels then narrows it to the preset
    // channels and drops from m_channels those the file lacks.
    if (!m_channels.empty() && m_anchorRow >= 0)
        LoadChannelList(m_anchorRow);
    SelectChannels(m_channels.empty() ? FALSE : TRUE, m_channels);
}

int CFileSelectV4Dlg::FillList()
{
    return m_catalogue.FillList(m_list);
}

void CFileSelectV4Dlg::SelectFirstRow()
{
    if (FillList() > 0)
        m_list.SelectItem(0);
}

// Sets the check box and the channel selection together. The vector is also an output: when a
// restriction is applied, channels not in the list are removed from it. With {3, 7, 9} and a list
// of 3 and 9, it returns as {3, 9}.
void CFileSelectV4Dlg::SelectChannels(BOOL restrict, std::vector<int>& channels)
{
    if (!restrict) {
        CheckDlgButton(IDC_FILE_SELECT_V4_RESTRICT, BST_UNCHECKED);
        m_channelList.EnableWindow(FALSE);
        // The index -1 addresses the whole list at once, here to clear the selection.
        m_channelList.SetSel(-1, FALSE);
        return;
    }
    // A restriction already in force is left alone: neither the selected items nor the vector
    // change.
    if (IsRestricted())
        return;
    CheckDlgButton(IDC_FILE_SELECT_V4_RESTRICT, BST_CHECKED);
    m_channelList.EnableWindow(FALSE);
    // No named channels means the whole list is selected.
    if (channels.empty()) {
        m_channelList.SetSel(-1, TRUE);
    } else {
        m_channelList.SetSel(-1, FALSE);
        std::vector<int> held;
        for (int channel : channels) {
            const int item = FindChannelItem(channel);
            if (item < 0)
                continue;
            m_channelList.SetSel(item, TRUE);
            held.push_back(channel);
        }
        channels = std::move(held);
    }
    m_channelList.EnableWindow(TRUE);
}

// The range runs from the start of the earliest selected file to the end of the latest. Without a
// selection the pickers show the current time, and the channels, the restriction and the anchor
// are cleared.
void CFileSelectV4Dlg::UpdateRange()
{
    int earliest = -1;
    int latest = -1;
    if (!GetRangeRows(earliest, latest)) {
        ShowTime(m_startPicker, -1);
        ShowTime(m_endPicker, -1);
        EmptyChannelList();
        CheckDlgButton(IDC_FILE_SELECT_V4_RESTRICT, BST_UNCHECKED);
        m_anchorRow = -1;
        return;
    }
    ShowTime(m_startPicker, StartSeconds(m_catalogue.EntryOf(earliest)));
    ShowTime(m_endPicker, EndSeconds(m_catalogue.EntryOf(latest)));
    // The listed channels belong to the anchor file. Once another file is the earliest they no
    // longer apply, so the list is emptied and the user has to restrict again.
    if (earliest != m_anchorRow) {
        EmptyChannelList();
        CheckDlgButton(IDC_FILE_SELECT_V4_RESTRICT, BST_UNCHECKED);
        m_anchorRow = earliest;
    }
}

// Walks the selected items from the top, so the rows come out in ascending order, and returns
// their number.
int CFileSelectV4Dlg::GetSelectedRows(std::vector<std::int32_t>& rows)
{
    rows.clear();
    const int count = static_cast<int>(m_catalogue.Rows().size());
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
        // Rows are used as indices into the catalogue, so a list row beyond its end is passed
        // over.
        if (row < count)
            rows.push_back(row);
    }
    return static_cast<int>(rows.size());
}

// Refreshes m_selectedRows as a side effect, and GetSelection relies on that after CheckSelection.
// On FALSE the two outputs are left as they were.
BOOL CFileSelectV4Dlg::GetRangeRows(int& earliest, int& latest)
{
    if (GetSelectedRows(m_selectedRows) == 0)
        return FALSE;
    earliest = m_catalogue.FindEarliestRow(m_selectedRows);
    latest = m_catalogue.FindLatestRow(m_selectedRows);
    return TRUE;
}

// The anchor row follows its file to its new place.
void CFileSelectV4Dlg::SortByColumn(int column)
{
    win::CWaitCursor wait;
    // The file is remembered by the address of its entry, since its row number changes with the
    // sort. This needs the sort to reorder the rows and leave the entries in place.
    const CZmdTbl2Data* anchor = m_anchorRow >= 0 ? &m_catalogue.EntryOf(m_anchorRow) : nullptr;
    m_catalogue.SortByColumn(column, FALSE);
    m_anchorRow = -1;
    for (std::size_t row = 0; anchor != nullptr && row < m_catalogue.Rows().size(); ++row) {
        if (m_catalogue.Rows()[row].Entry == anchor)
            m_anchorRow = static_cast<int>(row);
    }
}

// The channel number is kept in the item's data, so neither the text nor the position is used.
// Gives -1 for a channel not in the list.
int CFileSelectV4Dlg::FindChannelItem(int channel)
{
    for (int item = 0; item < m_channelList.GetCount(); ++item) {
        if (static_cast<int>(m_channelList.GetItemData(item)) == channel)
            return item;
    }
    return -1;
}

// Without a restriction the result is TRUE and an empty vector. A caller that must tell this from
// a restriction with nothing selected has to ask IsRestricted, as CheckSelection does.
BOOL CFileSelectV4Dlg::GetSelectedChannels(std::vector<int>& channels)
{
    channels.clear();
    if (!IsRestricted())
        return TRUE;
    const int count = m_channelList.GetSelCount();
    if (count == LB_ERR) {
        win::MessageBox(GetSafeHwnd(), "チャネル選択数取得に失敗しました。", "警告", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    std::vector<int> items(static_cast<std::size_t>(count));
    // With nothing selected the call is skipped and the channels stay empty.
    if (count > 0 && m_channelList.GetSelItems(count, items.data()) == LB_ERR) {
        win::MessageBox(GetSafeHwnd(), "チャネル選択状態取得に失敗しました。", "警告", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    for (int item : items)
        channels.push_back(static_cast<int>(m_channelList.GetItemData(item)));
    return TRUE;
}

// Tests the selection from files to times to channels and stops at the first refusal. The path and
// times are stored before the tests, so they may change even on FALSE; m_channels is replaced only
// when everything has passed.
BOOL CFileSelectV4Dlg::CheckSelection()
{
    int earliest = -1;
    int latest = -1;
    if (!GetRangeRows(earliest, latest))
        return Refuse(m_list, "ファイルを選択してください。");
    const CZmdTbl2Data& first = m_catalogue.EntryOf(earliest);
    const CZmdTbl2Data& last = m_catalogue.EntryOf(latest);
    m_chosenPath = first.FilePath;
    m_startTime = PickerTime(m_startPicker);
    m_endTime = PickerTime(m_endPicker);
    // Equal times are accepted, giving a range of a single second mark.
    if (m_startTime > m_endTime)
        return Refuse(m_endPicker, "表示範囲（時間）が正しくありません。");
    const INT64 fileStart = StartSeconds(first);
    INT64 fileEnd = EndSeconds(last);
    if (fileStart < 0)
        return RefuseBrokenFile(first.FilePath);
    if (fileEnd < 0)
        return RefuseBrokenFile(last.FilePath);
    // The earliest start can lie after the chosen end, for instance 100 and 90. No end time could
    // then satisfy both limits, so -1 drops the upper one.
    if (fileStart > fileEnd)
        fileEnd = -1;
    // Both limits are inclusive: for files from 100 to 200, a start of 100 and an end of 200 pass.
    if (m_startTime < fileStart)
        return Refuse(m_startPicker, FormatText("%s 以上に設定してください。", LocalTimeText(fileStart).c_str()));
    if (fileEnd >= 0 && m_endTime > fileEnd)
        return Refuse(m_endPicker, FormatText("%s 以下に設定してください。", LocalTimeText(fileEnd).c_str()));
    std::vector<int> channels;
    if (!GetSelectedChannels(channels))
        return FALSE;
    if (IsRestricted() && channels.empty())
        return Refuse(m_channelList, "チャネルを選択してください。");
    m_channels = std::move(channels);
    return TRUE;
}

// The focus moves before the message is shown, so the user comes back to the control at issue. The
// constant FALSE lets callers return the call directly.
BOOL CFileSelectV4Dlg::Refuse(win::CWnd& focus, const std::string& text)
{
    focus.SetFocus();
    win::MessageBox(GetSafeHwnd(), text, "警告", MB_OK | MB_ICONWARNING);
    return FALSE;
}

BOOL CFileSelectV4Dlg::RefuseBrokenFile(const std::string& path)
{
    win::MessageBox(GetSafeHwnd(), FormatText("ファイルが壊れています。\n\n%s\n", path.c_str()), "エラー",
        MB_OK | MB_ICONERROR);
    return FALSE;
}

// Reads the picker's fields as a calendar time and turns them into seconds, the unit of
// StartSeconds and EndSeconds.
INT64 CFileSelectV4Dlg::PickerTime(const win::CDateTimeCtrl& picker) const
{
    SYSTEMTIME time {};
    picker.GetTime(time);
    return MakeTime64(time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond);
}

void CFileSelectV4Dlg::RestoreLayout()
{
    if (CVexa95AppBase* app = GetApp())
        LoadListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

// Needs the window to exist, so OnOK and OnCancel call it before the base class closes the dialog.
void CFileSelectV4Dlg::SaveLayout()
{
    CVexa95AppBase* app = GetApp();
    if (app != nullptr && GetSafeHwnd() != nullptr)
        SaveListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

// Passed to the catalogue build as its callback. The global qualifier in the body is needed
// because the method's own name hides the free function.
void CFileSelectV4Dlg::PumpMessages()
{
    ::PumpMessages(this);
}

void CFileSelectV4Dlg::EnableControls(BOOL enable)
{
    for (int id : { IDC_FILE_SELECT_V4_LIST, IDC_FILE_SELECT_V4_CHANNEL_LIST, IDC_FILE_SELECT_V4_RESTRICT,
             IDC_FILE_SELECT_V4_FOLDER, IDC_FILE_SELECT_V4_BROWSE, IDC_FILE_SELECT_V4_REFRESH, IDC_FILE_SELECT_V4_START,
             IDC_FILE_SELECT_V4_END, IDC_FILE_SELECT_V4_INFO_UPDATE, IDCANCEL, IDOK }) {
        if (win::CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

// Takes Enter in the folder box as applying the folder. It returns TRUE even when the folder is
// refused, so the key never goes on to press the default button.
BOOL CFileSelectV4Dlg::OnKeyMessage(win::MSG* msg)
{
    if (msg == nullptr || msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN)
        return FALSE;
    if (m_folderEdit.GetSafeHwnd() == nullptr || msg->hwnd != m_folderEdit.GetSafeHwnd())
        return FALSE;
    ApplyFolderText();
    return TRUE;
}

BOOL CFileSelectV4Dlg::ApplyFolderText()
{
    std::string typed;
    m_folderEdit.GetWindowText(typed);
    // Separators at the end are cut before the test, so the folder is kept in one form.
    typed = CFileSelectCatalogue::WithoutTrailingSeparators(typed);
    if (!win::FolderExists(typed) && !win::FileExists(typed)) {
        // A path that does not exist is replaced by the folder in use, and the list stays as it
        // is.
        m_folderEdit.SetWindowText(m_folder);
        return FALSE;
    }
    ChangeFolder(typed);
    return TRUE;
}

BOOL CFileSelectV4Dlg::PreTranslateMessage(win::MSG* msg)
{
    // Comes before the base class, whose dialog handling would treat Enter as OK.
    if (OnKeyMessage(msg))
        return TRUE;
    return CDialog::PreTranslateMessage(msg);
}

void CFileSelectV4Dlg::OnOK()
{
    // A refused selection keeps the dialog open, with neither the folder nor the layout saved.
    if (!CheckSelection())
        return;
    if (auto* app = dynamic_cast<CViewerApp*>(GetApp())) {
        app->SetLastViewFolder(m_folder);
        if (app->Selection().Mode == 0)
            app->Selection().Mode = 1;
    }
    SaveLayout();
    CDialog::OnOK();
}

void CFileSelectV4Dlg::OnCancel()
{
    SaveLayout();
    CDialog::OnCancel();
}

BOOL CFileSelectV4Dlg::IsRestricted() const
{
    return IsDlgButtonChecked(IDC_FILE_SELECT_V4_RESTRICT) == BST_CHECKED ? TRUE : FALSE;
}

void CFileSelectV4Dlg::OnRefreshList()
{
    win::CWaitCursor wait;
    BuildCatalogue();
    ShowFileList();
}

void CFileSelectV4Dlg::OnBrowse()
{
    std::string typed;
    m_folderEdit.GetWindowText(typed);
    // The result is empty when no folder was chosen, and then the present one is kept.
    const std::string chosen = CFileSelectCatalogue::BrowseFolder(*this, typed, m_folder);
    if (!chosen.empty())
        ChangeFolder(chosen);
}

// The folder is set first because BuildCatalogue reads m_folder, and a row is selected before
// UpdateRange because that reads the selection. The build has reset the anchor, so the old
// channels are cleared too.
void CFileSelectV4Dlg::ChangeFolder(const std::string& folder)
{
    m_folder = folder;
    m_folderEdit.SetWindowText(m_folder);
    BuildCatalogue();
    SelectFirstRow();
    UpdateRange();
    std::vector<int> none;
    SelectChannels(FALSE, none);
}

// If the earliest file is unchanged, the box stays checked and SelectChannels returns at once, so
// the user's channels stand. If it changed, UpdateRange has unchecked the box and the restriction
// is off.
void CFileSelectV4Dlg::OnFileInfoUpdate()
{
    std::vector<int> remembered;
    GetSelectedChannels(remembered);
    UpdateRange();
    SelectChannels(IsRestricted(), remembered);
}

void CFileSelectV4Dlg::OnColumnClick(int column)
{
    std::vector<int> remembered;
    GetSelectedChannels(remembered);
    // The anchor is moved to its file's new row before UpdateRange compares it. The channels thus
    // survive if that file is still the earliest selected, whatever its row number.
    SortByColumn(column);
    SelectFirstRow();
    UpdateRange();
    SelectChannels(IsRestricted(), remembered);
}

// The box has already changed when this runs. Checking it opens the earliest selected file to list
// its channels; unchecking empties the list. The file is opened only on demand, not at each
// selection.
void CFileSelectV4Dlg::OnRestrictClicked()
{
    int earliest = -1;
    int latest = -1;
    if (!GetRangeRows(earliest, latest))
        return;
    if (!IsRestricted()) {
        EmptyChannelList();
        return;
    }
    win::CWaitCursor wait;
    LoadChannelList(earliest);
}

// The file's channels, all selected; a file that does not open leaves the list as it is.
void CFileSelectV4Dlg::LoadChannelList(int row)
{
    std::unique_ptr<CZmDataFile> file(CreateDataFile());
    if (file && file->Open(m_catalogue.EntryOf(row).FilePath, CZmDataFile::kModeRead)) {
        m_channelList.ResetContent();
        if (CVexa95AppBase* app = GetApp())
            app->FillRecordedChannelListBox(file.get(), &m_channelList, false);
        file->Close();
    }
    // Done whether or not the file opened, so the items present are selected and usable in both
    // cases.
    m_channelList.SetSel(-1, TRUE);
    m_channelList.EnableWindow(TRUE);
}

void CFileSelectV4Dlg::EmptyChannelList()
{
    m_channelList.EnableWindow(FALSE);
    m_channelList.ResetContent();
}

// The notification code is not examined, so the commands this dialog posts to itself run like real
// clicks. OK and Cancel reach the base class.
BOOL CFileSelectV4Dlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_FILE_SELECT_V4_REFRESH:
        OnRefreshList();
        return TRUE;
    case IDC_FILE_SELECT_V4_BROWSE:
        OnBrowse();
        return TRUE;
    case IDC_FILE_SELECT_V4_INFO_UPDATE:
        OnFileInfoUpdate();
        return TRUE;
    case IDC_FILE_SELECT_V4_RESTRICT:
        OnRestrictClicked();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CFileSelectV4Dlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header == nullptr || header->idFrom != IDC_FILE_SELECT_V4_LIST)
        return CDialog::OnNotify(wParam, lParam, result);
    switch (header->code) {
    case NM_CLICK:
        // Posted so that the list finishes handling the click before the selection is read.
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_FILE_SELECT_V4_INFO_UPDATE, BN_CLICKED), 0);
        return TRUE;
    case NM_DBLCLK:
        PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return TRUE;
    case LVN_KEYDOWN:
        // The key is reported before the list acts on it, so a direct call would read the old
        // selection. With Ctrl down, when GetKeyState is negative, these keys move the focus
        // without selecting, and no update is needed.
        if (IsRangeKey(reinterpret_cast<const win::NMLVKEYDOWN*>(lParam)->wVKey) && win::GetKeyState(VK_CONTROL) >= 0)
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_FILE_SELECT_V4_INFO_UPDATE, BN_CLICKED), 0);
        return TRUE;
    case LVN_COLUMNCLICK:
        OnColumnClick(reinterpret_cast<const win::NMLISTVIEW*>(lParam)->iSubItem);
        return TRUE;
    default:
        return CDialog::OnNotify(wParam, lParam, result);
    }
}

LRESULT CFileSelectV4Dlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The resizer sees messages first; one it takes over goes no further.
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}
