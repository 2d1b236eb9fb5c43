/*
 * Shows and exports a table of values at two records and statistics for the section between them,
 * one row per channel. The owner's calls set the channels and points, which are kept in members
 * even while no window exists; the update methods then turn them into time texts and list cells.
 * The channels have to be set before a section is computed, since statistics are looked up by a
 * channel's position in that list. The CSV output uses the same text builders as the window.
 * Column widths and window size are kept in the profile through the section host, which also
 * supplies the condition and the data store.
 */
#include "objects/trend/CTrendV4SectionDlg.h"

#include "app/CEnvironmentSettings.h"
#include "app/CRegistryProfile.h"
#include "core/FileDialog.h"
#include "core/MessageBoxes.h"
#include "core/PathUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/trend/TrendSectionCsv.h"
#include "objects/trend/TrendSectionTexts.h"
#include "ui/controls/ResizerMessages.h"
#include "ui/frame/CTrendSectionHost.h"
#include "win/controls/ListViewTypes.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/CFileDialog.h"
#include "win/io/FileSystem.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/WindowStyles.h"

#include <iterator>

namespace {

constexpr int kHeadingMargin = 15;
constexpr int kDefaultInterval = 1000;
constexpr UINT kSaveTitleId = 61441;
// Sample texts that are only measured, to give the columns their starting widths.
constexpr char kNumberWidthText[] = "XXXXX";
constexpr char kValueWidthText[] = "XXXXXXXX";
constexpr char kNameWidthText[] = "XXXXXXXXXXXXXXXXXXXXXXXX";
constexpr char kTagWidthText[] = "XXXXXXXXXXXX";
constexpr const char* kValueHeadings[]
    = { "A 値", "B 値", "B - A", "最小", "最大", "P - P", "平均値", "実効値", "標準偏差" };
// The saved widths follow the full header: ChNo, name, tag, then the values.
constexpr int kNameSlot = 1;
constexpr int kTagSlot = 2;
constexpr int kFirstValueSlot = 3;
// Three leading slots and nine value headings make 12 saved widths, Col0 to Col11. A new heading
// in the middle would shift the meaning of the widths already saved after it.
constexpr int kSavedColumns = kFirstValueSlot + static_cast<int>(std::size(kValueHeadings));

win::DialogTemplate SectionTemplate()
{
    using win::ControlKind;
    using win::Units;
    win::DialogTemplate dialog;
    dialog.id = IDD_TREND_SECTION;
    dialog.caption = "区間演算";
    dialog.fontName = "ＭＳ ゴシック";
    dialog.pointSize = 9;
    dialog.cx = 440;
    dialog.cy = 200;
    dialog.resizable = true;
    dialog.visible = false;
    const DWORD timeStyle = ES_READONLY | ES_CENTER;
    dialog.items = {
        { IDC_TREND_SECTION_TIME_A, ControlKind::Edit, "", Units(7, 7, 104, 12), timeStyle },
        { 0, ControlKind::Static, "～", Units(113, 9, 10, 8) },
        { IDC_TREND_SECTION_TIME_B, ControlKind::Edit, "", Units(125, 7, 104, 12), timeStyle },
        { IDC_TREND_SECTION_ELAPSED, ControlKind::Edit, "", Units(237, 7, 80, 12), timeStyle },
        { IDC_TREND_SECTION_CSV, ControlKind::PushButton, "CSV出力", Units(389, 6, 44, 14) },
        { IDC_TREND_SECTION_LIST, ControlKind::ListCtrl, "", Units(7, 24, 426, 154), LVS_REPORT | LVS_SHOWSELALWAYS },
        { IDC_TREND_SECTION_NAME, ControlKind::CheckBox, "チャネル名称", Units(7, 184, 70, 10) },
        { IDC_TREND_SECTION_TAG, ControlKind::CheckBox, "TagNo", Units(82, 184, 50, 10) },
    };
    return dialog;
}

// Null without a host or a current condition. The helpers below then fall back to empty texts, no
// decimals and the default interval.
CConditionInfoAll* Condition()
{
    CTrendSectionHost* host = GetTrendSectionHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

CDataMem* Store()
{
    CTrendSectionHost* host = GetTrendSectionHost();
    return host != nullptr ? host->GetDataStore() : nullptr;
}

int ScanInterval()
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr && condition->GetCondition() != nullptr ? condition->GetCondition()->Interval
                                                                        : kDefaultInterval;
}

std::string NumberText(int channel)
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr ? condition->GetChannelLabel(channel) : std::string();
}

std::string TitleText(int channel)
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr ? condition->GetTitle(channel) : std::string();
}

std::string TagText(int channel)
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr ? condition->GetTagOrName(channel, false) : std::string();
}

int Decimals(int channel)
{
    const CConditionInfoAll* condition = Condition();
    return condition != nullptr ? condition->GetDecimals(channel) : 0;
}

// A dot counts only in the last path part: "/data.v2/result" has no extension,
// "/data.v2/result.csv" has one.
bool HasExtension(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

} // namespace

CTrendV4SectionDlg::CTrendV4SectionDlg()
    : CDialog(SectionTemplate())
{
}

CTrendV4SectionDlg::~CTrendV4SectionDlg() = default;

// Only the number, name and tag cells are rewritten. Value and statistic cells of existing rows
// keep their texts until an update with their groups.
void CTrendV4SectionDlg::SetChannels(const std::vector<int>& channels, BOOL refresh)
{
    m_channels = channels;
    if (GetSafeHwnd() != nullptr && refresh)
        UpdateList(kNameGroup);
}

void CTrendV4SectionDlg::ClearSection(BOOL refresh)
{
    m_pointA = kSectionPointNotSet;
    m_pointB = kSectionPointNotSet;
    m_statistics.Zero();
    // The members are already changed at this point, so a call without a window is not lost: the
    // next Refresh shows them.
    if (GetSafeHwnd() != nullptr && refresh) {
        UpdateTimes();
        UpdateList(kAllGroups);
    }
}

void CTrendV4SectionDlg::SetPoints(INT64 pointA, INT64 pointB, BOOL refresh)
{
    m_pointA = pointA;
    m_pointB = pointB;
    if (GetSafeHwnd() != nullptr && refresh) {
        UpdateTimes();
        UpdateList(kPointValueGroup);
    }
}

// The one place where statistics are computed, for the channels held at that moment. Without a
// data store the computation is skipped and the earlier results stay.
void CTrendV4SectionDlg::SetSection(INT64 pointA, INT64 pointB, BOOL refresh)
{
    m_pointA = pointA;
    m_pointB = pointB;
    if (CDataMem* store = Store())
        m_statistics.Compute(*store, m_channels, m_pointA, m_pointB);
    if (GetSafeHwnd() != nullptr && refresh) {
        UpdateTimes();
        UpdateList(kPointValueGroup | kStatisticsGroup);
    }
}

void CTrendV4SectionDlg::Refresh()
{
    UpdateTimes();
    UpdateList(kAllGroups);
}

// The order A, B, elapsed is fixed: UpdateTimes picks the texts by index and WriteCsv passes them
// on as they are.
std::vector<std::string> CTrendV4SectionDlg::TimeTexts() const
{
    CDataMem* store = Store();
    const int interval = ScanInterval();
    return {
        SectionPointTimeText(store, m_pointA, interval),
        SectionPointTimeText(store, m_pointB, interval),
        SectionElapsedText(store, m_pointA, m_pointB, interval),
    };
}

void CTrendV4SectionDlg::UpdateTimes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const std::vector<std::string> times = TimeTexts();
    SetDlgItemText(IDC_TREND_SECTION_TIME_A, times[0]);
    SetDlgItemText(IDC_TREND_SECTION_TIME_B, times[1]);
    SetDlgItemText(IDC_TREND_SECTION_ELAPSED, times[2]);
}

// The number column is always there, so the values begin at column 1, or at 3 with both name and
// tag shown.
int CTrendV4SectionDlg::FirstValueColumn() const
{
    return 1 + (m_nameColumn ? 1 : 0) + (m_tagColumn ? 1 : 0);
}

// These three texts stand under the first three value headings, so their order has to follow
// kValueHeadings.
std::vector<std::string> CTrendV4SectionDlg::PointValueTexts(int channel) const
{
    CDataMem* store = Store();
    const int decimals = Decimals(channel);
    return {
        SectionValueText(store, m_pointA, channel, decimals),
        SectionValueText(store, m_pointB, channel, decimals),
        SectionDifferenceText(store, m_pointA, m_pointB, channel, decimals),
    };
}

// The entry is the position in m_channels and selects the statistics, while the channel index
// selects the decimals; the two are not interchangeable.
std::vector<std::string> CTrendV4SectionDlg::StatisticTexts(int entry, int channel) const
{
    return SectionStatisticTexts(m_statistics, entry, Decimals(channel));
}

void CTrendV4SectionDlg::FillCells(int row, int firstColumn, const std::vector<std::string>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_list.SetItemText(row, firstColumn + static_cast<int>(i), texts[i]);
}

// The column is counted up past the shown ones only, in the order number, name, tag that the
// toggles and ListColumnOf also assume.
void CTrendV4SectionDlg::FillNames(int row, int channel)
{
    int column = 0;
    m_list.SetItemText(row, column++, NumberText(channel));
    if (m_nameColumn)
        m_list.SetItemText(row, column++, TitleText(channel));
    if (m_tagColumn)
        m_list.SetItemText(row, column, TagText(channel));
}

// Brings the list to one row per channel and rewrites only the cell groups asked for. Rows that
// are missing are added on the way, and surplus rows are removed afterwards.
void CTrendV4SectionDlg::UpdateList(int groups)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const int valueColumn = FirstValueColumn();
    const int rows = static_cast<int>(m_channels.size());
    for (int row = 0; row < rows; ++row) {
        const int channel = m_channels[static_cast<std::size_t>(row)];
        if (row >= m_list.GetItemCount())
            m_list.InsertItem(row, NumberText(channel));
        if (groups & kNameGroup)
            FillNames(row, channel);
        if (groups & kPointValueGroup)
            FillCells(row, valueColumn, PointValueTexts(channel));
        // The statistics start after the three point values A, B and B - A.
        if (groups & kStatisticsGroup)
            FillCells(row, valueColumn + 3, StatisticTexts(row, channel));
    }
    // Deleting from the bottom up keeps the indices of the rows still to be deleted valid.
    for (int row = m_list.GetItemCount() - 1; row >= rows; --row)
        m_list.DeleteItem(row);
}

int CTrendV4SectionDlg::TextColumnWidth(const std::string& text) const
{
    return m_list.MeasureText(text).cx + kHeadingMargin;
}

// The list left-aligns a column made at index 0, so "ChNo" is made second
// and the column before it deleted again.
void CTrendV4SectionDlg::InsertColumns()
{
    m_list.InsertColumn(0, "", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, "ChNo", LVCFMT_CENTER, TextColumnWidth(kNumberWidthText));
    int column = 2;
    for (const char* heading : kValueHeadings)
        m_list.InsertColumn(column++, heading, LVCFMT_RIGHT, TextColumnWidth(kValueWidthText));
    // After the deletion every index falls by one: the number column is 0 and the nine values are
    // 1 to 9, as FirstValueColumn expects.
    m_list.DeleteColumn(0);
    // The name and tag columns start out hidden, so only their widths are noted for the first time
    // they are shown.
    m_nameWidth = TextColumnWidth(kNameWidthText);
    m_tagWidth = TextColumnWidth(kTagWidthText);
}

// Bounded by both the rows and the channels, as the list may not have been brought up to date with
// m_channels.
void CTrendV4SectionDlg::FillColumn(int column, bool tags)
{
    for (int row = 0; row < m_list.GetItemCount() && row < static_cast<int>(m_channels.size()); ++row) {
        const int channel = m_channels[static_cast<std::size_t>(row)];
        m_list.SetItemText(row, column, tags ? TagText(channel) : TitleText(channel));
    }
}

void CTrendV4SectionDlg::ToggleNameColumn()
{
    const bool checked = IsDlgButtonChecked(IDC_TREND_SECTION_NAME) != 0;
    // Without this test a click that changes nothing would insert the column twice or delete a
    // value column.
    if (checked == m_nameColumn)
        return;
    m_nameColumn = checked;
    if (!checked) {
        // The width has to be read before the column goes, so that it returns as the user left it.
        m_nameWidth = m_list.GetColumnWidth(1);
        m_list.DeleteColumn(1);
        return;
    }
    m_list.InsertColumn(1, "チャネル名称", LVCFMT_LEFT, m_nameWidth);
    FillColumn(1, false);
}

void CTrendV4SectionDlg::ToggleTagColumn()
{
    const bool checked = IsDlgButtonChecked(IDC_TREND_SECTION_TAG) != 0;
    if (checked == m_tagColumn)
        return;
    m_tagColumn = checked;
    // The tag column follows the name column if that is shown, so its index is 2 then and 1
    // otherwise.
    const int column = 1 + (m_nameColumn ? 1 : 0);
    if (!checked) {
        m_tagWidth = m_list.GetColumnWidth(column);
        m_list.DeleteColumn(column);
        return;
    }
    m_list.InsertColumn(column, "TagNo", LVCFMT_LEFT, m_tagWidth);
    FillColumn(column, true);
}

// The list column of a saved width, -1 while its column is not shown.
int CTrendV4SectionDlg::ListColumnOf(int slot) const
{
    if (slot == kNameSlot)
        return m_nameColumn ? 1 : -1;
    if (slot == kTagSlot)
        return m_tagColumn ? 1 + (m_nameColumn ? 1 : 0) : -1;
    // With only the name shown the values begin at column 2, so slot 5 is list column 2 + 5 - 3 =
    // 4.
    return slot < kFirstValueSlot ? slot : FirstValueColumn() + slot - kFirstValueSlot;
}

int CTrendV4SectionDlg::SavedWidth(int slot) const
{
    const int column = ListColumnOf(slot);
    if (column >= 0)
        return m_list.GetColumnWidth(column);
    // Only the name and tag slots can be without a column, so these two stored widths cover every
    // remaining case.
    return slot == kNameSlot ? m_nameWidth : m_tagWidth;
}

// The counterpart of SavedWidth: a width for a hidden column is kept until a toggle inserts that
// column.
void CTrendV4SectionDlg::SetSavedWidth(int slot, int width)
{
    const int column = ListColumnOf(slot);
    if (column >= 0)
        m_list.SetColumnWidth(column, width);
    else
        (slot == kNameSlot ? m_nameWidth : m_tagWidth) = width;
}

void CTrendV4SectionDlg::LoadWindowState()
{
    CTrendSectionHost* host = GetTrendSectionHost();
    if (host == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRegistryProfile& profile = host->Profile();
    for (int slot = 0; slot < kSavedColumns; ++slot) {
        const std::string key = FormatText("Col%d.Width", slot);
        // The present width serves as the default, so a slot with no saved value stays as
        // InsertColumns made it.
        SetSavedWidth(slot, profile.GetProfileInt(kStateSection, key, SavedWidth(slot)));
    }
    RECT window;
    GetWindowRect(&window);
    const int height = profile.GetProfileInt(kStateSection, "Window.Height", window.bottom - window.top);
    const int width = profile.GetProfileInt(kStateSection, "Window.Width", window.right - window.left);
    // Only the size is restored; the position is left to the owner, which places the window by the
    // plot.
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
}

// Hidden columns are saved too, with their remembered widths. The window has to exist still, as
// the widths and the size are read from it.
void CTrendV4SectionDlg::SaveWindowState()
{
    CTrendSectionHost* host = GetTrendSectionHost();
    if (host == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRegistryProfile& profile = host->Profile();
    for (int slot = 0; slot < kSavedColumns; ++slot)
        profile.WriteProfileInt(kStateSection, FormatText("Col%d.Width", slot), SavedWidth(slot));
    RECT window;
    GetWindowRect(&window);
    profile.WriteProfileInt(kStateSection, "Window.Height", window.bottom - window.top);
    profile.WriteProfileInt(kStateSection, "Window.Width", window.right - window.left);
}

BOOL CTrendV4SectionDlg::IsShown() const
{
    return m_shown;
}

// Records the state only. Callers pair it with ShowWindowCmd, which in turn does not touch this
// flag.
void CTrendV4SectionDlg::SetShown(BOOL shown)
{
    m_shown = shown;
}

void CTrendV4SectionDlg::ShowWindowCmd(int command)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (command == SW_HIDE) {
        EnableWindow(FALSE);
        ShowWindow(SW_HIDE);
    } else if (command == SW_SHOW) {
        EnableWindow(TRUE);
        ShowWindow(SW_SHOW);
    } else {
        ShowWindow(command);
    }
}

BOOL CTrendV4SectionDlg::Create(win::CWnd* parent)
{
    if (!CDialog::Create(parent))
        return FALSE;
    // The window stays disabled until ShowWindowCmd is called with SW_SHOW.
    EnableWindow(FALSE);
    return TRUE;
}

void CTrendV4SectionDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_TREND_SECTION_LIST, m_list);
}

BOOL CTrendV4SectionDlg::OnInitDialog()
{
    // The base call comes first because m_list is used right after it and is bound to its control
    // in DoDataExchange.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    InsertColumns();
    m_resize.Attach(this);
    m_resize.AddControl(IDC_TREND_SECTION_CSV, 1, 0, 0, 0, false);
    m_resize.AddControl(IDC_TREND_SECTION_LIST, 0, 0, 1, 1, false);
    m_resize.AddControl(IDC_TREND_SECTION_NAME, 0, 1, 0, 0, false);
    m_resize.AddControl(IDC_TREND_SECTION_TAG, 0, 1, 0, 0, false);
    // Comes after InsertColumns, since the saved widths are applied to existing columns and those
    // columns' widths are the defaults.
    LoadWindowState();
    return TRUE;
}

// Builds the cells in the list's column order, leaving out the name or tag while its column is
// hidden, so the file has the same columns as the window.
std::vector<std::string> CTrendV4SectionDlg::CsvRow(int entry) const
{
    const int channel = m_channels[static_cast<std::size_t>(entry)];
    std::vector<std::string> row { NumberText(channel) };
    if (m_nameColumn)
        row.push_back(TitleText(channel));
    if (m_tagColumn)
        row.push_back(TagText(channel));
    for (std::vector<std::string> texts : { PointValueTexts(channel), StatisticTexts(entry, channel) })
        row.insert(row.end(), texts.begin(), texts.end());
    return row;
}

// Offers a default file in the CSV folder under the data path, creating the folder if needed.
// FALSE means that the folder could not be made or the dialog did not end with a choice; path may
// have been changed even then.
BOOL CTrendV4SectionDlg::ChooseCsvPath(std::string& path)
{
    CTrendSectionHost* host = GetTrendSectionHost();
    const std::string folder = FormatText("%s/CSV", host != nullptr ? host->Settings().DataPath.c_str() : "");
    if (!win::FolderExists(folder) && !CreateFolderPath(folder)) {
        ShowMessageBox(this, FormatText("デフォルトCSVフォルダ作成に失敗しました。\n\nパス：%s\n", folder.c_str()),
            "エラー", MB_OK | MB_ICONERROR);
        return FALSE;
    }
    path = FormatText("%s/区間演算.csv", folder.c_str());
    // The filter is a list of null-terminated strings closed by an empty one. The last null added
    // here and the one c_str() supplies make up that ending.
    const std::string filter = std::string("CSV(カンマ区切り)(*.csv)") + '\0' + "*.csv" + '\0';
    if (!ShowFileDialog(path, filter.c_str(), 1, kSaveTitleId, OFN_CREATEPROMPT, FALSE, folder.c_str()))
        return FALSE;
    // A name typed without an extension gets one: "result" becomes "result.csv", while
    // "result.txt" is kept.
    if (!HasExtension(path))
        path += ".csv";
    return TRUE;
}

void CTrendV4SectionDlg::WriteCsv()
{
    std::string path;
    if (!ChooseCsvPath(path))
        return;
    // The texts are built anew from the members, not read back from the list.
    std::vector<std::vector<std::string>> rows;
    for (int entry = 0; entry < static_cast<int>(m_channels.size()); ++entry)
        rows.push_back(CsvRow(entry));
    if (!WriteSectionCsvFile(path, SectionCsvText(TimeTexts(), m_nameColumn, m_tagColumn, rows)))
        ShowMessageBox(this, FormatText("ファイルオープンに失敗しました。\n\nパス：%s\n\n", path.c_str()), "エラー",
            MB_OK | MB_ICONERROR);
}

// The window is hidden, not destroyed, so channels, points and statistics are still there when it
// is shown again.
void CTrendV4SectionDlg::CloseWindow()
{
    SetShown(FALSE);
    SaveWindowState();
    ShowWindowCmd(SW_HIDE);
}

// The base version is not called, as ending the dialog is not wanted here; OnCancel does the same.
void CTrendV4SectionDlg::OnOK()
{
    CloseWindow();
}

void CTrendV4SectionDlg::OnCancel()
{
    CloseWindow();
}

// Only button clicks are taken here; other notifications and buttons go on to the base class.
BOOL CTrendV4SectionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_TREND_SECTION_CSV:
            WriteCsv();
            return TRUE;
        case IDC_TREND_SECTION_NAME:
            ToggleNameColumn();
            return TRUE;
        case IDC_TREND_SECTION_TAG:
            ToggleTagColumn();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CTrendV4SectionDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The resizer sees each message first, and one it reports as handled does not reach the
    // dialog.
    if (FeedResizer(m_resize, message, wParam, lParam))
        return 0;
    switch (message) {
    default:
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
