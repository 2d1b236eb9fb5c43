/*
 * Shows the records held in the data store as a virtual table and turns the selected rows into
 * clipboard text or CSV. The list stores no rows: it gets a row count, the channels, the time type
 * and m_topRecord, the record number behind row 0, so row r stands for record m_topRecord + r.
 * FillList rebuilds the columns and is called on opening and after a radio button click, while
 * Refresh moves the rows to the newest records and leaves the columns alone. Settings, condition
 * and store come from the host, which can be null, so the helpers fall back to empty texts or
 * zero.
 */
#include "ui/frame/CDataListDlg.h"

#include "acquisition/files/CDataMem.h"
#include "app/CEnvironmentSettings.h"
#include "app/ListDialogPlacement.h"
#include "core/DrawUtility.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/OperationLog.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "ui/controls/ResizerMessages.h"
#include "ui/frame/CDataListHost.h"
#include "win/controls/ListViewTypes.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CFileDialog.h"
#include "win/frame/CMenu.h"
#include "win/io/FileSystem.h"
#include "win/io/StdioFile.h"
#include "win/kernel/CWaitCursor.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"
#include "win/system/Clipboard.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr int kListFontHeight = 14;
constexpr UINT kSaveTitleId = 61441;

win::DialogTemplate DataListTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_DATA_LIST;
    dialog.caption = "データリスト";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.cx = 420;
    dialog.cy = 260;
    dialog.resizable = true;
    // WS_GROUP on the date, channel number and refresh buttons splits the radio buttons into a
    // group of two and a group of three; without it DDX_Radio would count them wrongly.
    // LVS_OWNERDATA makes the list virtual.
    dialog.items = {
        { IDC_DATA_LIST_DATE_TIME, ControlKind::RadioButton, "日時", Units(7, 7, 36, 10), WS_GROUP },
        { IDC_DATA_LIST_ELAPSED, ControlKind::RadioButton, "経過時間", Units(45, 7, 50, 10) },
        { IDC_DATA_LIST_CHANNEL_NO, ControlKind::RadioButton, "チャネルNo", Units(104, 7, 56, 10), WS_GROUP },
        { IDC_DATA_LIST_CHANNEL_NAME, ControlKind::RadioButton, "チャネル名称", Units(162, 7, 62, 10) },
        { IDC_DATA_LIST_TAG_NO, ControlKind::RadioButton, "タグNo", Units(226, 7, 42, 10) },
        { IDC_DATA_LIST_REFRESH, ControlKind::PushButton, "更新", Units(274, 5, 40, 14), WS_GROUP },
        { IDC_DATA_LIST_CSV, ControlKind::PushButton, "CSV出力", Units(322, 5, 44, 14) },
        { IDOK, ControlKind::PushButton, "閉じる", Units(369, 5, 44, 14), BS_DEFPUSHBUTTON },
        { IDC_DATA_LIST_LIST, ControlKind::ListCtrl, "", Units(7, 24, 406, 229),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_OWNERDATA | LVS_SHOWSELALWAYS },
    };
    return dialog;
}

// A "," inside a cell would move the later columns, so it becomes the
// full-width one (0x2C is never a trail byte of a double-byte character).
std::string CsvCell(const std::string& text)
{
    std::string cell;
    for (char c : text)
        cell += c == ',' ? std::string("，") : std::string(1, c);
    return cell;
}

bool HasExtension(const std::string& path)
{
    // The dot counts only after the last slash: in "/data.v2/list" the dot is at 5 and the slash
    // at 8, so the name has no extension.
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

} // namespace

CDataListDlg::CDataListDlg(win::CWnd* parent)
    : CDialog(DataListTemplate(), parent)
{
}

// Builds the dialog as usual; the flag only makes OnInitDialog hide the refresh button.
CDataListDlg::CDataListDlg(ViewerForm, win::CWnd* parent)
    : CDataListDlg(parent)
{
    m_viewerForm = true;
}

// The arguments are stored before the window is made, because OnInitDialog builds the columns and
// the first selection from them.
BOOL CDataListDlg::Create(const std::vector<int>& channels, INT64 selectionStart, INT64 selectionEnd, win::CWnd* parent)
{
    m_channels = channels;
    m_selectionStart = selectionStart;
    m_selectionEnd = selectionEnd;
    return CDialog::Create(parent);
}

void CDataListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_DATA_LIST_LIST, m_list);
    // DDX_Radio exchanges the position of the checked button in its group: m_timeType is 0 for
    // date and time or 1 for elapsed time, m_columnType 0 for number, 1 for name, 2 for tag.
    win::DDX_Radio(pDX, IDC_DATA_LIST_DATE_TIME, m_timeType);
    win::DDX_Radio(pDX, IDC_DATA_LIST_CHANNEL_NO, m_columnType);
}

BOOL CDataListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_resize.Attach(this);
    m_resize.AddControl(IDC_DATA_LIST_LIST, 0, 0, 1, 1, false);
    m_resize.AddControl(IDOK, 1, 0, 0, 0, false);
    m_resize.AddControl(IDC_DATA_LIST_CSV, 1, 0, 0, 0, false);
    m_list.SetListFont(DefaultFixedPitchFont(kListFontHeight, FW_NORMAL));
    // The saved choices must be in the members before FillList uses them; UpdateData(FALSE) below
    // then shows them on the radio buttons.
    if (CDataListHost* host = GetDataListHost()) {
        m_timeType = host->Settings().DataListTimeType;
        m_columnType = host->Settings().DataListColumnType;
    }
    // The order matters: FillList hands this record number to the list, and SelectOpeningRows
    // needs both the number and the row count that FillList sets.
    m_topRecord = ComputeTopRecord();
    FillList();
    SelectOpeningRows();
    RestoreLayout();
    CenterWindow();
    UpdateData(FALSE);
    if (m_viewerForm)
        GetDlgItem(IDC_DATA_LIST_REFRESH)->ShowWindow(SW_HIDE);
    return TRUE;
}

// The number of the oldest record still in memory. With 1000 records taken and 300 held it is 700;
// it is 0 without a store and never negative.
INT64 CDataListDlg::ComputeTopRecord() const
{
    CDataListHost* host = GetDataListHost();
    const CDataMem* store = host != nullptr ? host->GetDataStore() : nullptr;
    return store != nullptr ? std::max<INT64>(store->GetRecordCount() - store->GetHeldCount(), 0) : 0;
}

int CDataListDlg::HeldRows() const
{
    CDataListHost* host = GetDataListHost();
    const CDataMem* store = host != nullptr ? host->GetDataStore() : nullptr;
    // The list counts its rows in an int, so a larger held count is cut to INT_MAX.
    return store != nullptr ? static_cast<int>(std::min<INT64>(store->GetHeldCount(), INT_MAX)) : 0;
}

std::string CDataListDlg::ChannelHeading(int channel) const
{
    CDataListHost* host = GetDataListHost();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    if (condition == nullptr)
        return std::string();
    // The cases are the radio button positions from DoDataExchange; 0 and unexpected values give
    // the channel label.
    switch (m_columnType) {
    case 1:
        return condition->GetTitle(channel);
    case 2:
        return condition->GetTagOrName(channel, false);
    default:
        return condition->GetChannelLabel(channel);
    }
}

// Makes the same call as the tag heading but ignores m_columnType, so the CSV tag line does not
// depend on the heading chosen on screen.
std::string CDataListDlg::TagOf(int channel) const
{
    CDataListHost* host = GetDataListHost();
    const CConditionInfoAll* condition = host != nullptr ? host->GetCurrentCondition() : nullptr;
    return condition != nullptr ? condition->GetTagOrName(channel, false) : std::string();
}

void CDataListDlg::FillList()
{
    CDataListHost* host = GetDataListHost();
    m_list.DeleteAllColumns();
    // The host adds the time columns and says where the values start. If it returns 3, channels
    // {4, 7} get columns 3 and 4. Without a host the values start at column 0.
    m_firstValueColumn = host != nullptr ? host->SetDataListColumns(m_timeType, m_list) : 0;
    for (std::size_t i = 0; i < m_channels.size(); ++i)
        m_list.AddColumn(ChannelHeading(m_channels[i]), kValueColumnWidth, m_firstValueColumn + int(i), LVCFMT_RIGHT);
    m_list.SetChannels(m_channels);
    m_list.SetFirstValueColumn(m_firstValueColumn);
    m_list.SetTimeType(m_timeType);
    m_list.SetTopRecord(m_topRecord);
    // The row count comes last, when the list already knows which record, channel and time form a
    // cell stands for.
    m_list.SetItemCountEx(HeldRows(), LVSICF_NOINVALIDATEALL);
}

void CDataListDlg::SelectOpeningRows()
{
    const int rows = m_list.GetItemCount();
    // An empty list must leave here: the clamps below need an upper bound of at least 0.
    if (rows == 0)
        return;
    // Record numbers become rows, cut to what is held. With top record 700 and 300 rows, records
    // 650 to 720 give rows 0 to 20. A range outside the held records ends up on the nearest row,
    // and an end before the start selects the start row alone.
    const INT64 first = std::clamp<INT64>(m_selectionStart - m_topRecord, 0, rows - 1);
    const INT64 last = std::clamp<INT64>(m_selectionEnd - m_topRecord, first, rows - 1);
    // The loop runs upwards so that the first row is set last and keeps the focus; the mask clears
    // the focus on the other rows.
    for (INT64 row = last; row >= first; --row)
        m_list.SetItemState(int(row), LVIS_SELECTED | (row == first ? LVIS_FOCUSED : 0), LVIS_SELECTED | LVIS_FOCUSED);
    // Puts the first selected row about mid-page: with 20 rows a page, row 50 scrolls to row 40,
    // while row 5 scrolls to the top.
    const int half = m_list.GetCountPerPage() / 2;
    m_list.ScrollToRow(first > half ? int(first) - half : 0);
}

void CDataListDlg::Refresh()
{
    m_topRecord = ComputeTopRecord();
    m_list.SetTopRecord(m_topRecord);
    const int rows = HeldRows();
    m_list.SetItemCountEx(rows, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
    const int page = m_list.GetCountPerPage();
    // Brings the last page into view: 300 rows with 20 on a page scroll to row 280.
    if (rows > page)
        m_list.ScrollToRow(rows - page);
    // Item -1 stands for all items, so the old selection and focus go before the last row is
    // selected.
    m_list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (rows > 0)
        m_list.SelectItem(rows - 1);
    // Needed because the count was set without a repaint, though the same row may now show another
    // record: if the store holds 300 and grows from 1000 to 1050 records, row 0 moves from record
    // 700 to 750.
    m_list.Invalidate();
}

// Leaves out column 0, as HeadingLine does, so that values and headings line up.
std::string CDataListDlg::JoinRow(int row, const char* separator) const
{
    std::string line;
    for (int column = 1; column < m_list.GetColumnCount(); ++column) {
        if (column > 1)
            line += separator;
        line += m_list.GetCellText(row, column);
    }
    return line;
}

void CDataListDlg::CopySelection()
{
    win::CWaitCursor wait;
    std::vector<int> rows;
    m_list.GetSelectedItems(rows);
    // Limits the number of copied rows to the number of records held.
    rows.resize(std::min<std::size_t>(rows.size(), std::size_t(HeldRows())));
    std::string text;
    for (int row : rows)
        text += JoinRow(row, "\t") + "\r\n";
    // The text is complete before the clipboard is opened, so other programs are locked out only
    // briefly. If opening fails, the old contents stay and the failure is logged.
    if (!win::OpenClipboard()) {
        WriteLog("データリストをクリップボードにコピーできません\n");
        return;
    }
    win::EmptyClipboard();
    win::SetClipboardData(CF_TEXT, text);
    win::CloseClipboard();
}

std::string CDataListDlg::HeadingLine() const
{
    std::string line;
    for (int column = 1; column < m_list.GetColumnCount(); ++column) {
        if (column > 1)
            line += ",";
        line += CsvCell(m_list.GetColumnText(column));
    }
    return line;
}

// Empty when no listed channel has a tag.
std::string CDataListDlg::TagLine() const
{
    // Lines the tags up with the value columns. With the first value column 3 and tags "A", "" and
    // "C", tags becomes ",A,,C"; two commas plus "A,,C" give ",,A,,C", where "A" is the third
    // cell.
    bool tagged = false;
    std::string tags;
    for (int channel : m_channels) {
        const std::string tag = TagOf(channel);
        tagged = tagged || !tag.empty();
        tags += "," + CsvCell(tag);
    }
    // This also covers an empty channel list, for which substr(1) below would throw.
    if (!tagged)
        return std::string();
    // One empty cell under each time column after column 0; the tags follow.
    return std::string(std::size_t(std::max(m_firstValueColumn - 1, 0)), ',') + tags.substr(1);
}

BOOL CDataListDlg::ChooseCsvFile(std::string& path)
{
    CDataListHost* host = GetDataListHost();
    const std::string folder = (host != nullptr ? host->Settings().DataPath : std::string()) + "/CSV";
    // A folder that cannot be made is only logged; the file dialog still opens.
    if (!win::FolderExists(folder) && !CreateFolderPath(folder))
        WriteLog("フォルダを作成できません: %s\n", folder.c_str());
    path = FormatText("%s/DataList.csv", folder.c_str());
    const std::string title = host != nullptr ? host->GetProgramTitle() : std::string();
    // A dialog filter is pairs of description and pattern, each ended by a NUL, with one more NUL
    // at the end, which c_str() supplies. The NULs are added as one-character strings because
    // appending "\0" would add nothing.
    const std::string filter = title + "(*.csv)" + std::string(1, '\0') + "*.csv" + std::string(1, '\0');
    if (!ShowFileDialog(path, filter.c_str(), 1, kSaveTitleId, OFN_CREATEPROMPT, FALSE, folder.c_str()))
        return FALSE;
    if (!HasExtension(path))
        path += ".csv";
    return TRUE;
}

void CDataListDlg::WriteCsv()
{
    std::string path;
    if (!ChooseCsvFile(path))
        return;
    CDataListHost* host = GetDataListHost();
    const std::string title = host != nullptr ? host->GetProgramTitle() : std::string();
    // The question is asked only when the file exists. Any answer but yes replaces the file.
    const bool append
        = win::FileExists(path) && ShowMessageBox(this, "追加書き込みを行いますか？(y/n)", title, MB_YESNO) == IDYES;
    std::vector<int> rows;
    // Checked before the file is opened, since mode "wb" would already have emptied an existing
    // file.
    if (m_list.GetSelectedItems(rows) == 0) {
        ShowMessageBox(this, "データを選択してください。", "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    // Binary mode keeps the "\r\n" written below from being translated again.
    std::FILE* file = win::OpenStdioFile(path, append ? "ab" : "wb");
    if (file == nullptr) {
        ShowMessageBox(
            this, FormatText("ファイルオープンに失敗しました。%s", path.c_str()), "エラー", MB_OK | MB_ICONERROR);
        return;
    }
    // The list's files are text files of the system's own: lines end in CR LF.
    std::string text;
    // Appended rows go below what the file already holds, so the heading and tag lines are left
    // out.
    if (!append) {
        text += HeadingLine() + "\r\n";
        if (const std::string tags = TagLine(); !tags.empty())
            text += tags + "\r\n";
    }
    for (int row : rows)
        text += JoinRow(row, ",") + "\r\n";
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose flushes the buffer and can fail as well, so a failure of either call is logged. It
    // runs even after a short write, which releases the file.
    if (std::fclose(file) != 0 || !written)
        WriteLog("データリストのCSV出力に失敗しました: %s\n", path.c_str());
}

void CDataListDlg::RestoreLayout()
{
    if (CDataListHost* host = GetDataListHost())
        LoadDialogPlacement(host->Profile(), kPlacementSection, *this);
}

void CDataListDlg::SaveLayout()
{
    CDataListHost* host = GetDataListHost();
    if (host != nullptr && GetSafeHwnd() != nullptr)
        SaveDialogPlacement(host->Profile(), kPlacementSection, *this);
}

// Closing with this button keeps the radio button choices in the settings; OnCancel drops them.
// Both save the window's placement.
void CDataListDlg::OnOK()
{
    UpdateData(TRUE);
    if (CDataListHost* host = GetDataListHost()) {
        host->Settings().DataListTimeType = m_timeType;
        host->Settings().DataListColumnType = m_columnType;
    }
    CloseWindow();
}

void CDataListDlg::OnCancel()
{
    CloseWindow();
}

// A modeless window ends with DestroyWindow, not EndDialog. The placement is saved first because
// SaveLayout needs the window to exist.
void CDataListDlg::CloseWindow()
{
    SaveLayout();
    DestroyWindow();
}

void CDataListDlg::ShowContextMenu(LPARAM point)
{
    win::CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_DATA_LIST_COPY, "ｺﾋﾟｰ");
    menu.AppendMenu(MF_STRING | MF_GRAYED, ID_DATA_LIST_PASTE, "貼り付け");
    // The menu's owner is this dialog, so choosing copy arrives in OnCommand, which calls
    // CopySelection. Paste is always greyed.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, GET_X_LPARAM(point), GET_Y_LPARAM(point), this);
}

BOOL CDataListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    switch (id) {
    case IDC_DATA_LIST_DATE_TIME:
    case IDC_DATA_LIST_ELAPSED:
    case IDC_DATA_LIST_CHANNEL_NO:
    case IDC_DATA_LIST_CHANNEL_NAME:
    case IDC_DATA_LIST_TAG_NO:
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        // Reads the buttons into the members first, because FillList builds headings and time
        // columns from them.
        UpdateData(TRUE);
        FillList();
        return TRUE;
    case IDC_DATA_LIST_REFRESH:
        Refresh();
        return TRUE;
    case IDC_DATA_LIST_CSV:
        WriteCsv();
        return TRUE;
    case ID_DATA_LIST_COPY:
        CopySelection();
        return TRUE;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CDataListDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The resizer sees messages first; one it reports as handled goes no further.
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    switch (message) {
    case WM_CONTEXTMENU:
        // wParam is the window that was right-clicked, so the menu opens for the list alone.
        if (reinterpret_cast<win::HWND>(wParam) == m_list.GetSafeHwnd()) {
            ShowContextMenu(lParam);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        // A negative GetKeyState means that the key is held down.
        if (wParam == 'C' && win::GetKeyState(VK_CONTROL) < 0) {
            CopySelection();
            return 0;
        }
        break;
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
