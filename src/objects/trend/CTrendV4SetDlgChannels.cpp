// The channel half of the trend settings dialog: the two lists, adding,
// removing and moving entries, their ranges and previous-value lines, and
// the searches.

#include "objects/trend/CTrendV4SetDlg.h"

#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <utility>

namespace {

constexpr COLORREF kLineColors[CTrendV4SetDlg::kLineColorCount]
    = { 0x0000FF, 0x008000, 0xFF0000, 0xFF9696, 0x000080, 0x0080FF, 0x00C096, 0xFFC080, 0xFFC0FF, 0x969696, 0x0000FF,
          0x008000, 0xFF0000, 0xFF9696, 0x000080, 0x0080FF, 0x00FF96, 0xFFC080, 0xFFC0FF, 0x969696 };

enum ShownColumn { kNumberColumn, kTitleColumn, kColourColumn, kMinimumColumn, kMaximumColumn, kTagColumn };

BYTE Lifted(BYTE component)
{
    return static_cast<BYTE>(std::min(component + CTrendV4SetDlg::kBaseColorLift, 255));
}

} // namespace

COLORREF CTrendV4SetDlg::NewLineColor(int channel)
{
    return kLineColors[(channel % kLineColorCount + kLineColorCount) % kLineColorCount];
}

COLORREF CTrendV4SetDlg::PreviousValueColor(COLORREF line)
{
    return RGB(Lifted(GetRValue(line)), Lifted(GetGValue(line)), Lifted(GetBValue(line)));
}

void CTrendV4SetDlg::FillShownList()
{
    const int top = m_shown.GetTopIndex();
    const int selected = m_shown.GetFirstSelectedItem();
    m_shown.DeleteAllItems();
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    for (int row = 0; row < static_cast<int>(m_work->ScaleInfos.size()); ++row) {
        const int channel = m_work->ScaleInfos[static_cast<std::size_t>(row)].ChIdx;
        m_shown.SetCellText(row, kNumberColumn, condition != nullptr ? condition->GetChannelLabel(channel) : "");
        m_shown.SetCellText(row, kTitleColumn, condition != nullptr ? condition->GetTitle(channel) : "");
        CTrendV4ScaleInfo& entry = m_work->ScaleInfos[static_cast<std::size_t>(row)];
        if (entry.YScaleMin == entry.YScaleMax)
            ResetScaleToChannelRange(row, channel);
        m_shown.SetCellText(row, kColourColumn, std::string());
        m_shown.SetCellColor(row, kColourColumn, entry.LineColor);
        int decimals = condition != nullptr ? std::max(condition->GetDecimals(channel), 0) : 0;
        if (decimals == 0)
            decimals = 1;
        m_shown.SetCellText(row, kMinimumColumn, FormatText("%.*f", decimals, entry.YScaleMin));
        m_shown.SetCellText(row, kMaximumColumn, FormatText("%.*f", decimals, entry.YScaleMax));
        m_shown.SetCellText(row, kTagColumn, condition != nullptr ? condition->GetTagOrName(channel, false) : "");
    }
    m_shown.ScrollToRow(top);
    m_shown.SelectItem(selected);
}

void CTrendV4SetDlg::ResetScaleToChannelRange(int entry, int channel)
{
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    if (condition == nullptr || channel < 0 || channel >= condition->GetChannelCount(0) || entry < 0
        || entry >= static_cast<int>(m_work->ScaleInfos.size()))
        return;
    CTrendV4ScaleInfo& info = m_work->ScaleInfos[static_cast<std::size_t>(entry)];
    info.YScaleMax = condition->GetMax(channel);
    info.YScaleMin = condition->GetMin(channel);
}

void CTrendV4SetDlg::AddChannels()
{
    const int count = m_channels.GetSelCount();
    if (count <= 0)
        return;
    std::vector<int> items(static_cast<std::size_t>(count));
    m_channels.GetSelItems(count, items.data());
    if (m_work->ScaleInfos.size() + items.size() > kMaxShownChannels) {
        Warn(FormatText("選択したチャンネルが制限を超えています。最大=%d", kMaxShownChannels));
        return;
    }
    for (const int item : items) {
        const int channel = static_cast<int>(m_channels.GetItemData(item));
        const auto& infos = m_work->ScaleInfos;
        const auto shown = std::find_if(
            infos.begin(), infos.end(), [channel](const CTrendV4ScaleInfo& entry) { return entry.ChIdx == channel; });
        if (shown != infos.end())
            ResetScaleToChannelRange(static_cast<int>(shown - infos.begin()), channel);
        else
            AppendEntry(channel);
    }
    m_channels.SetSel(-1, FALSE);
    FillShownList();
}

void CTrendV4SetDlg::AppendEntry(int channel)
{
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    CTrendV4ScaleInfo entry;
    entry.ChIdx = channel;
    entry.TagNo = condition != nullptr ? condition->GetTagOrName(channel, false) : std::string();
    entry.LineColor = NewLineColor(channel);
    entry.YPosMax = 100;
    entry.YPosMin = 0;
    entry.ScaleNone = 0;
    entry.LinePattern = 1;
    entry.GlidColor = kGridColor;
    entry.GlidFlag = m_work->ScaleInfos.empty() ? kFirstEntryGrid : 0;
    entry.BaseColor = PreviousValueColor(entry.LineColor);
    m_work->ScaleInfos.push_back(entry);
    ResetScaleToChannelRange(static_cast<int>(m_work->ScaleInfos.size()) - 1, channel);
}

void CTrendV4SetDlg::RemoveChannels()
{
    int removed = 0;
    for (const int row : SelectedRows()) {
        m_work->ScaleInfos.erase(m_work->ScaleInfos.begin() + (row - removed));
        ++removed;
    }
    FillShownList();
}

void CTrendV4SetDlg::MoveUp()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || rows.front() <= 0)
        return;
    const int top = m_shown.GetTopIndex();
    auto& infos = m_work->ScaleInfos;
    for (const int row : rows)
        std::swap(infos[static_cast<std::size_t>(row)], infos[static_cast<std::size_t>(row - 1)]);
    FillShownList();
    m_shown.SetItemSelected(-1, FALSE);
    m_shown.ScrollToRow(top);
    for (const int row : rows)
        m_shown.SetItemSelected(row - 1, TRUE);
    m_shown.ScrollRows(-1);
}

void CTrendV4SetDlg::MoveDown()
{
    const std::vector<int> rows = SelectedRows();
    const int last = static_cast<int>(m_work->ScaleInfos.size()) - 1;
    if (rows.empty() || rows.back() >= last)
        return;
    auto& infos = m_work->ScaleInfos;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        std::swap(infos[static_cast<std::size_t>(*row)], infos[static_cast<std::size_t>(*row + 1)]);
    FillShownList();
    m_shown.SetItemSelected(-1, FALSE);
    for (const int row : rows)
        m_shown.SetItemSelected(row + 1, TRUE);
    m_shown.ScrollRows(1);
}

void CTrendV4SetDlg::ResetSelectedRanges()
{
    if (!UpdateData(TRUE))
        return;
    const CConditionInfoAll* condition = trend_condition::CurrentCondition();
    if (condition == nullptr)
        return;
    for (const int row : SelectedRows()) {
        CTrendV4ScaleInfo& entry = m_work->ScaleInfos[static_cast<std::size_t>(row)];
        entry.YScaleMin = condition->GetMin(entry.ChIdx);
        entry.YScaleMax = condition->GetMax(entry.ChIdx);
    }
    FillShownList();
}

void CTrendV4SetDlg::ResetSelectedBaseLines()
{
    if (!UpdateData(TRUE))
        return;
    for (const int row : SelectedRows()) {
        CTrendV4ScaleInfo& entry = m_work->ScaleInfos[static_cast<std::size_t>(row)];
        entry.BasePattern = 1;
        entry.BaseColor = PreviousValueColor(entry.LineColor);
    }
    FillShownList();
}

// Rows beyond the entries (none while the list mirrors them) are left out.
std::vector<int> CTrendV4SetDlg::SelectedRows() const
{
    std::vector<int> rows;
    m_shown.GetSelectedItems(rows);
    const int count = static_cast<int>(m_work->ScaleInfos.size());
    rows.erase(
        std::remove_if(rows.begin(), rows.end(), [count](int row) { return row < 0 || row >= count; }), rows.end());
    return rows;
}

void CTrendV4SetDlg::SearchChannels(int start)
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const int found = host != nullptr ? host->FindChannelByName(
                          GetDlgItemText(IDC_TREND_SET_CHANNEL_SEARCH), start, trend_condition::CurrentCondition())
                                      : -1;
    if (found >= 0)
        ShowFoundChannel(found);
}

bool CTrendV4SetDlg::SearchChannelsAgain(bool backward)
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr)
        return false;
    const std::string text = GetDlgItemText(IDC_TREND_SET_CHANNEL_SEARCH);
    const int selected = FirstSelectedChannel();
    const int found = backward ? FindChannelBefore(text, selected)
                               : host->FindChannelByName(text, selected + 1, trend_condition::CurrentCondition());
    if (found < 0)
        return false;
    ShowFoundChannel(found);
    return true;
}

// A negative start searches backwards from its absolute value; from row 1
// the start would be 0, a forward search, so row 0 is tried alone.
int CTrendV4SetDlg::FindChannelBefore(const std::string& text, int selected) const
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    CConditionInfoAll* condition = trend_condition::CurrentCondition();
    if (selected >= 2)
        return host->FindChannelByName(text, -(selected - 1), condition);
    if (selected == 1)
        return host->FindChannelInList(text, { 0 }, condition);
    return -1;
}

int CTrendV4SetDlg::FirstSelectedChannel() const
{
    for (int item = 0; item < m_channels.GetCount(); ++item) {
        if (m_channels.GetSel(item) > 0)
            return item;
    }
    return 0;
}

void CTrendV4SetDlg::ShowFoundChannel(int channel)
{
    m_channels.SetSel(-1, FALSE);
    m_channels.SetSel(channel, TRUE);
    m_channels.SetTopIndex(channel);
}

void CTrendV4SetDlg::SearchShownChannels()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr)
        return;
    std::vector<int> channels;
    for (const CTrendV4ScaleInfo& entry : m_work->ScaleInfos)
        channels.push_back(entry.ChIdx);
    const int found = host->FindChannelInList(
        GetDlgItemText(IDC_TREND_SET_SHOWN_SEARCH), channels, trend_condition::CurrentCondition());
    if (found < 0)
        return;
    m_shown.SetItemSelected(-1, FALSE);
    m_shown.ScrollToRow(found);
    m_shown.SelectItem(found);
}
