#include "objects/shapes/CLevelListDlg.h"

#include "app/CRegistryProfile.h"
#include "app/ListDialogPlacement.h"
#include "core/DrawUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/shapes/CLevelSetDlg.h"
#include "objects/shapes/LevelDialogFlags.h"
#include "objects/shapes/LevelEntryFactory.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/dialogs/CDataExchange.h"
#include "win/dialogs/MessageBox.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/SysColor.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CFont.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <new>

namespace {

constexpr int kMaxAlarmLevels = 8;
constexpr int kListFontHeight = 14;
constexpr int kColourColumnFormat = CListCtrlEx::kColorColumn | LVCFMT_CENTER;

enum Column { kChannelNo, kChannelName, kMinimum, kMaximum, kAlarm, kColour, kColour2, kString };

win::DialogTemplate LevelListTemplate()
{
    using win::Cell;
    using win::ControlKind;
    win::DialogTemplate dialog;
    dialog.id = IDD_LEVEL_LIST;
    dialog.caption = "表示条件設定";
    dialog.fontName = "ＭＳ Ｐゴシック";
    dialog.pointSize = 9;
    dialog.cx = 420;
    dialog.cy = 200;
    dialog.items = {
        { IDC_LEVEL_LIST, ControlKind::ListCtrl, "", Cell(0, 0, 9, 1),
            LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER },
        { IDC_LEVEL_LIST_ADD, ControlKind::PushButton, "追加", Cell(0, 1) },
        { IDC_LEVEL_LIST_DELETE, ControlKind::PushButton, "削除", Cell(1, 1) },
        { IDC_LEVEL_LIST_EDIT, ControlKind::PushButton, "設定", Cell(2, 1) },
        { IDC_LEVEL_LIST_DUPLICATE, ControlKind::PushButton, "複製", Cell(3, 1) },
        { IDC_LEVEL_LIST_UP, ControlKind::PushButton, "上移動", Cell(4, 1) },
        { IDC_LEVEL_LIST_DOWN, ControlKind::PushButton, "下移動", Cell(5, 1) },
        { IDOK, ControlKind::PushButton, "OK", Cell(7, 1), BS_DEFPUSHBUTTON },
        { IDCANCEL, ControlKind::PushButton, "キャンセル", Cell(8, 1) },
    };
    return dialog;
}

CConditionInfoAll* CurrentCondition()
{
    CDisplayObjectHost* app = GetDisplayObjectHost();
    return app != nullptr ? app->GetCurrentCondition() : nullptr;
}

std::string AlarmText(const LEVEL_INFO& entry)
{
    std::string text = "警報";
    const char* separator = "";
    for (int level = 0; level < kMaxAlarmLevels; ++level) {
        if (!entry.IsAlarmLevelSet(level))
            continue;
        text += separator + std::to_string(level + 1);
        separator = ",";
    }
    return text;
}

} // namespace

CLevelListDlg::CLevelListDlg(CLevelInfo& levels, UINT flags, win::CWnd* parent)
    : CDialog(LevelListTemplate(), parent)
    , m_target(&levels)
    , m_flags(flags)
{
    m_levels.CopyFrom(levels);
}

void CLevelListDlg::DoDataExchange(win::CDataExchange* pDX)
{
    win::DDX_Control(pDX, IDC_LEVEL_LIST, m_list);
}

BOOL CLevelListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetListFont(DefaultFixedPitchFont(kListFontHeight, FW_NORMAL));
    AddColumns();
    LoadPlacement();
    FillList();
    return TRUE;
}

void CLevelListDlg::AddColumns()
{
    int column = 0;
    m_list.AddColumn("ChNo", 0, column++, LVCFMT_CENTER);
    m_list.AddColumn("Ch名称", 127, column++, LVCFMT_LEFT);
    m_list.AddColumn("最小値", 80, column++, LVCFMT_RIGHT);
    m_list.AddColumn("最大値", 80, column++, LVCFMT_RIGHT);
    m_list.AddColumn("警報", 80, column++, LVCFMT_RIGHT);
    m_list.AddColumn("色", 56, column++, kColourColumnFormat);
    m_list.AddColumn("色", 56, column++, kColourColumnFormat);
    if (m_flags & kLevelText)
        m_list.AddColumn("文字列", 127, column++, LVCFMT_LEFT);
    m_list.AddColumn("", 100, column, LVCFMT_LEFT);
}

int CLevelListDlg::StringColumn() const
{
    return (m_flags & kLevelText) ? kString : -1;
}

void CLevelListDlg::LoadPlacement()
{
    if (CDisplayObjectHost* app = GetDisplayObjectHost())
        LoadListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

void CLevelListDlg::SavePlacement()
{
    CDisplayObjectHost* app = GetDisplayObjectHost();
    if (app != nullptr && GetSafeHwnd() != nullptr)
        SaveListDialogPlacement(app->Profile(), kPlacementSection, *this, m_list);
}

void CLevelListDlg::FillList()
{
    m_list.DeleteAllItems();
    for (std::size_t row = 0; row < m_levels.size(); ++row)
        SetRow(m_levels[row], static_cast<int>(row));
}

void CLevelListDlg::SetRow(const LEVEL_INFO& entry, int row)
{
    const CConditionInfoAll* condition = CurrentCondition();
    std::string channelNo;
    std::string channelName;
    std::string minimum;
    std::string maximum;
    std::string alarm;
    COLORREF colour = entry.Color;
    if (entry.IsAllAlarmEntry()) {
        alarm = "全体警報";
    } else if (condition != nullptr) {
        channelNo = condition->GetChannelLabel(entry.Channel);
        channelName = condition->GetTitle(entry.Channel);
    }
    if (entry.IsAlarmEntry()) {
        alarm = AlarmText(entry);
    } else if (entry.IsRangeEntry()) {
        const int decimals = std::max(condition != nullptr ? condition->GetDecimals(entry.Channel) : 0, 1);
        minimum = FormatText("%.*f", decimals, entry.Min);
        maximum = FormatText("%.*f", decimals, entry.Max);
        if (entry.AutoColor == 1)
            colour = CListCtrlEx::kGradientColor;
    }
    m_list.SetCellText(row, kChannelNo, channelNo);
    m_list.SetCellText(row, kChannelName, channelName);
    m_list.SetCellText(row, kMinimum, minimum);
    m_list.SetCellText(row, kMaximum, maximum);
    m_list.SetCellText(row, kAlarm, alarm);
    m_list.SetCellText(row, kColour, std::string());
    m_list.SetCellText(row, kColour2, std::string());
    m_list.SetCellColor(row, kColour, colour);
    m_list.SetCellColor(row, kColour2, entry.Color2);
    if (StringColumn() >= 0)
        m_list.SetCellText(row, StringColumn(), entry.String);
}

BOOL CLevelListDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CDialog::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case IDC_LEVEL_LIST_ADD:
        OnAdd();
        return TRUE;
    case IDC_LEVEL_LIST_EDIT:
        OnEdit();
        return TRUE;
    case IDC_LEVEL_LIST_DELETE:
        OnDelete();
        return TRUE;
    case IDC_LEVEL_LIST_DUPLICATE:
        OnDuplicate();
        return TRUE;
    case IDC_LEVEL_LIST_UP:
        OnMoveUp();
        return TRUE;
    case IDC_LEVEL_LIST_DOWN:
        OnMoveDown();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

BOOL CLevelListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const win::NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_LEVEL_LIST && header->code == NM_DBLCLK) {
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_LEVEL_LIST_EDIT, BN_CLICKED), 0);
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

std::vector<int> CLevelListDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

void CLevelListDlg::SelectRow(int row, bool selected)
{
    const UINT state = selected ? LVIS_SELECTED | LVIS_FOCUSED : 0;
    m_list.SetItemState(row, state, LVIS_SELECTED | LVIS_FOCUSED);
}

void CLevelListDlg::WarnLimit()
{
    win::MessageBox(
        GetSafeHwnd(), FormatText("設定登録数は最大%zu件です。", kMaxLevelEntries), "警告", MB_OK | MB_ICONWARNING);
}

// The entry dialog comes from the application, so that a build can replace it.
bool CLevelListDlg::EditEntry(LEVEL_INFO& entry)
{
    CDisplayObjectHost* app = GetDisplayObjectHost();
    const std::unique_ptr<CLevelSetDlg> dialog(
        app != nullptr ? app->CreateLevelSetDialog(entry, m_flags, this) : nullptr);
    if (!dialog || dialog->DoModal() != IDOK)
        return false;
    dialog->GetResult(entry);
    return true;
}

std::unique_ptr<LEVEL_INFO> CLevelListDlg::MakeNewEntry() const
{
    auto entry = MakeLevelEntry();
    if (!entry)
        throw std::bad_alloc();
    const std::vector<int> selected = SelectedRows();
    if (!selected.empty()) {
        entry->CopyFrom(m_levels[static_cast<std::size_t>(selected.front())]);
        return entry;
    }
    if (const CConditionInfoAll* condition = CurrentCondition()) {
        entry->TagStr = condition->GetTagOrName(0, true);
        entry->Min = condition->GetMin(0);
        entry->Max = condition->GetMax(0);
    }
    if (m_flags & kLevelDisable) {
        entry->Color = win::GetSysColor(COLOR_BTNFACE);
        entry->Color2 = win::GetSysColor(COLOR_BTNTEXT);
    }
    return entry;
}

void CLevelListDlg::AppendEntry(std::unique_ptr<LEVEL_INFO> entry)
{
    const int row = static_cast<int>(m_levels.size());
    m_levels.Add(std::move(entry));
    SetRow(m_levels[static_cast<std::size_t>(row)], row);
}

void CLevelListDlg::OnAdd()
{
    if (m_levels.size() >= kMaxLevelEntries) {
        WarnLimit();
        return;
    }
    auto entry = MakeNewEntry();
    if (!EditEntry(*entry))
        return;
    AppendEntry(std::move(entry));
    const int row = static_cast<int>(m_levels.size()) - 1;
    SelectRow(-1, false);
    SelectRow(row, true);
    m_list.EnsureVisible(row);
}

void CLevelListDlg::OnEdit()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return;
    auto edited = MakeLevelEntry();
    if (!edited)
        throw std::bad_alloc();
    edited->CopyFrom(m_levels[static_cast<std::size_t>(selected.front())]);
    if (!EditEntry(*edited))
        return;
    for (int row : selected) {
        m_levels[static_cast<std::size_t>(row)].CopyFrom(*edited);
        SetRow(m_levels[static_cast<std::size_t>(row)], row);
    }
}

void CLevelListDlg::OnDelete()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty())
        return;
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        m_levels.RemoveAt(static_cast<std::size_t>(*row));
        m_list.DeleteItem(*row);
    }
    const int highest = selected.back();
    if (highest < m_list.GetItemCount()) {
        SelectRow(highest, true);
        m_list.EnsureVisible(highest);
    }
}

void CLevelListDlg::OnDuplicate()
{
    const std::vector<int> selected = SelectedRows();
    if (m_levels.size() + selected.size() > kMaxLevelEntries) {
        WarnLimit();
        return;
    }
    if (selected.empty())
        return;
    SelectRow(-1, false);
    for (int row : selected) {
        auto copy = MakeLevelEntry();
        if (!copy)
            throw std::bad_alloc();
        copy->CopyFrom(m_levels[static_cast<std::size_t>(row)]);
        AppendEntry(std::move(copy));
        SelectRow(static_cast<int>(m_levels.size()) - 1, true);
    }
    m_list.EnsureVisible(static_cast<int>(m_levels.size()) - 1);
}

void CLevelListDlg::ExchangeRows(int row, int other)
{
    m_levels.SwapContents(static_cast<std::size_t>(row), static_cast<std::size_t>(other));
    SetRow(m_levels[static_cast<std::size_t>(row)], row);
    SetRow(m_levels[static_cast<std::size_t>(other)], other);
    SelectRow(row, false);
    SelectRow(other, true);
}

void CLevelListDlg::OnMoveUp()
{
    const std::vector<int> selected = SelectedRows();
    if (selected.empty() || selected.size() == m_levels.size() || selected.front() == 0)
        return;
    for (int row : selected)
        ExchangeRows(row, row - 1);
    m_list.EnsureVisible(selected.front() - 1);
}

void CLevelListDlg::OnMoveDown()
{
    const std::vector<int> selected = SelectedRows();
    const int last = static_cast<int>(m_levels.size()) - 1;
    if (selected.empty() || selected.size() == m_levels.size() || selected.back() == last)
        return;
    for (auto row = selected.rbegin(); row != selected.rend(); ++row)
        ExchangeRows(*row, *row + 1);
    m_list.EnsureVisible(selected.back() + 1);
}

void CLevelListDlg::OnOK()
{
    m_target->CopyFrom(m_levels);
    SavePlacement();
    EndDialog(IDOK);
}

void CLevelListDlg::OnCancel()
{
    SavePlacement();
    CDialog::OnCancel();
}
