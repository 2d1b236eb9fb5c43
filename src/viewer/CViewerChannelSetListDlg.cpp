#include "viewer/CViewerChannelSetListDlg.h"

#include "core/MessageBoxes.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "model/ChannelListText.h"
#include "viewer/CAfterChannelSetDlg.h"
#include "ui/controls/CStringInput.h"
#include "viewer/CViewerApp.h"
#include "win/controls/ListViewTypes.h"
#include "win/kernel/CommandMessages.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

constexpr char kMinimumTitle[] = "表示最小";
constexpr char kMaximumTitle[] = "表示最大";
constexpr char kUnitTitle[] = "単位";

CViewerApp* ViewerApp()
{
    return dynamic_cast<CViewerApp*>(GetApp());
}

} // namespace

CViewerChannelSetListDlg::CViewerChannelSetListDlg(CConditionInfoAll* condition, win::CWnd* parent)
    : CChannelSetListDlgBase(condition, kPlacementSection, parent)
{
    CViewerApp* app = ViewerApp();
    if (app == nullptr)
        return;
    std::vector<CViewerChannelList::Column> columns;
    app->GetChannelListHeader(columns);
    for (const CViewerChannelList::Column& column : columns) {
        m_titles.push_back(column.Title);
        m_columnKeys.push_back(column.Id);
    }
}

CViewerChannelSetListDlg::~CViewerChannelSetListDlg() = default;

BOOL CViewerChannelSetListDlg::OnInitDialog()
{
    CChannelSetListDlgBase::OnInitDialog();
    CViewerApp* app = ViewerApp();
    if (app != nullptr)
        SetWindowText(GetWindowText() + " " + app->GetDataFilePath());
    ShowControls();
    LoadExpressions();
    if (app != nullptr)
        app->LoadChannelListWidths(m_grid);
    RefillRows();
    LoadPlacement();
    return TRUE;
}

void CViewerChannelSetListDlg::ShowControls()
{
    GetDlgItem(IDOK)->SetWindowText("OK");
    GetDlgItem(IDCANCEL)->ShowWindow(SW_SHOW);
    HideControls({ IDC_CHANNEL_LIST_IMPORT, IDC_CHANNEL_LIST_EXPORT, IDC_CHANNEL_LIST_RECEIVE, IDC_CHANNEL_LIST_SEND,
        IDC_CHANNEL_LIST_UNUSED_2017, IDC_CHANNEL_LIST_UNUSED_2004 });
    if (!HasCalculationChannels())
        HideControls({ IDC_CHANNEL_LIST_EXPRESSIONS });
    GetDlgItem(kCalculationCountId)->SetWindowText("演算ﾁｬﾈﾙ数更新");
    GetDlgItem(kCalculationCountId)->ShowWindow(SW_SHOW);
}

// The frame compares the count when the list closes with OK and then offers to rewrite the data file.
void CViewerChannelSetListDlg::UpdateCalculationCount()
{
    EndCellEdit(true);
    const int measured = m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const int current = m_condition->GetChannelCount(CConditionInfoAll::kCalculationChannels);
    CStringInput input(FormatText("%d", current).c_str(), this);
    input.SetCaption("演算用ﾁｬﾈﾙのﾁｬﾈﾙ数を指定してください");
    if (input.DoModal() != IDOK)
        return;
    int count = 0;
    if (!ReadCalculationCount(input.GetText(), count) || count == current)
        return;
    m_condition->SetChannelCounts(measured, count);
    RefillRows();
    GetDlgItem(IDC_CHANNEL_LIST_EXPRESSIONS)->ShowWindow(HasCalculationChannels() ? SW_SHOW : SW_HIDE);
}

BOOL CViewerChannelSetListDlg::ReadCalculationCount(const std::string& text, int& count)
{
    const int most = CConditionInfoAll::kMaxChannels - m_condition->GetChannelCount(CConditionInfoAll::kMeasuredChannels);
    const std::string digits = TrimChars(text, " \t");
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (!digits.empty() && *end == '\0' && errno == 0 && value >= 0 && value <= most) {
        count = static_cast<int>(value);
        return TRUE;
    }
    ShowMessageBox(this, FormatText("演算チャネル数は 0～%d の整数で指定してください", most), "警告",
        MB_OK | MB_ICONWARNING);
    return FALSE;
}

void CViewerChannelSetListDlg::RefreshRow(int row, BOOL)
{
    if (CViewerApp* app = ViewerApp())
        app->GetChannelListRow(*m_condition, m_grid, row);
}

const std::string* CViewerChannelSetListDlg::FieldOf(
    const char* title, int firstColumn, const std::vector<std::string>& texts) const
{
    const auto found = std::find(m_titles.begin(), m_titles.end(), title);
    const int position = static_cast<int>(found - m_titles.begin()) - firstColumn;
    if (found == m_titles.end() || position < 0 || position >= static_cast<int>(texts.size()))
        return nullptr;
    return &texts[static_cast<std::size_t>(position)];
}

BOOL CViewerChannelSetListDlg::ApplyRowEdit(int channel, int firstColumn, const std::vector<std::string>& texts)
{
    CDispChannelInfo* record = m_condition->GetChannel(channel);
    if (record == nullptr)
        return FALSE;
    if (const std::string* minimum = FieldOf(kMinimumTitle, firstColumn, texts)) {
        record->Min = std::strtod(minimum->c_str(), nullptr);
        record->SetDecimals(channel_list_text::DecimalsOfField(*minimum));
    }
    if (const std::string* maximum = FieldOf(kMaximumTitle, firstColumn, texts))
        record->Max = std::strtod(maximum->c_str(), nullptr);
    if (const std::string* unit = FieldOf(kUnitTitle, firstColumn, texts))
        record->DispUnit = *unit;
    return TRUE;
}

void CViewerChannelSetListDlg::EditSelectedChannels()
{
    std::vector<int> rows;
    if (m_grid.GetSelectedItems(rows) == 0)
        return;
    const int edited = EditedRow(rows);
    CAfterChannelSetDlg dialog(edited, m_condition, this);
    const bool accepted = dialog.DoModal() == IDOK;
    const CDispChannelInfo* source = m_condition->GetChannel(edited);
    if (accepted && source != nullptr) {
        for (int row : rows) {
            CDispChannelInfo* target = m_condition->GetChannel(row);
            if (row == edited || target == nullptr)
                continue;
            const int dataType = target->DataType;
            CopyKeepingOwnIdentity(*source, *target);
            target->DataType = dataType;
        }
        for (int row : rows)
            RefreshRow(row, TRUE);
    }
    m_grid.SetFocus();
}

void CViewerChannelSetListDlg::OnOK()
{
    EndCellEdit(true);
    // The layout is kept when the window goes.
    if (CheckUniqueTags())
        EndDialog(IDOK);
}

bool CViewerChannelSetListDlg::IsEditableColumn(int column) const
{
    if (column < 0 || column >= static_cast<int>(m_titles.size()))
        return false;
    const std::string& title = m_titles[static_cast<std::size_t>(column)];
    return title == kMinimumTitle || title == kMaximumTitle || title == kUnitTitle;
}

BOOL CViewerChannelSetListDlg::StartCellEdit(int row, int column)
{
    EndCellEdit(true);
    RECT cell {};
    if (row < 0 || row >= m_grid.GetItemCount() || !IsEditableColumn(column)
        || !m_grid.GetSubItemRect(row, column, LVIR_LABEL, cell))
        return FALSE;
    m_grid.ClientToScreen(&cell);
    ScreenToClient(&cell);
    if (m_cellEdit.GetSafeHwnd() == nullptr
        && !m_cellEdit.Create("", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, cell, this, kCellEditId))
        return FALSE;
    m_editRow = row;
    m_editColumn = column;
    m_cellEdit.SetWindowText(m_grid.GetItemText(row, column));
    m_cellEdit.SetWindowPos(
        &win::CWnd::wndTop, cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top, SWP_SHOWWINDOW);
    m_cellEdit.SetFocus();
    m_cellEdit.SetSel(0, -1);
    return TRUE;
}

void CViewerChannelSetListDlg::EndCellEdit(bool keep)
{
    if (m_editRow < 0)
        return;
    const int row = m_editRow;
    const int column = m_editColumn;
    m_editRow = -1;
    m_editColumn = -1;
    const std::string text = m_cellEdit.GetWindowText();
    m_cellEdit.ShowWindow(SW_HIDE);
    if (keep && ApplyRowEdit(row, column, { text }))
        RefreshRow(row, TRUE);
    m_grid.SetFocus();
}

// F2 on the grid, or a press on an editable cell of the one selected row that has the focus.
bool CViewerChannelSetListDlg::StartsCellEdit(const win::MSG& msg)
{
    if (msg.hwnd != m_grid.GetSafeHwnd())
        return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F2) {
        const int row = m_grid.GetFocusedItem();
        for (int column = 0; column < static_cast<int>(m_titles.size()); ++column)
            if (IsEditableColumn(column))
                return StartCellEdit(row, column) != FALSE;
        return false;
    }
    if (msg.message != WM_LBUTTONDOWN)
        return false;
    win::LVHITTESTINFO hit;
    hit.pt = POINT { static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)) };
    const int row = m_grid.HitTest(&hit);
    std::vector<int> selected;
    m_grid.GetSelectedItems(selected);
    if (row < 0 || row != m_grid.GetFocusedItem() || selected != std::vector<int> { row }
        || !IsEditableColumn(hit.iSubItem))
        return false;
    return StartCellEdit(row, hit.iSubItem) != FALSE;
}

BOOL CViewerChannelSetListDlg::PreTranslateMessage(win::MSG* msg)
{
    if (IsEditingCell() && msg->hwnd == m_cellEdit.GetSafeHwnd() && msg->message == WM_KEYDOWN
        && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        EndCellEdit(msg->wParam == VK_RETURN);
        return TRUE;
    }
    if (StartsCellEdit(*msg))
        return TRUE;
    return CChannelSetListDlgBase::PreTranslateMessage(msg);
}

BOOL CViewerChannelSetListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kCellEditId) {
        if (HIWORD(wParam) == EN_KILLFOCUS)
            EndCellEdit(true);
        return TRUE;
    }
    if (LOWORD(wParam) == kCalculationCountId && HIWORD(wParam) == BN_CLICKED) {
        UpdateCalculationCount();
        return TRUE;
    }
    return CChannelSetListDlgBase::OnCommand(wParam, lParam);
}
