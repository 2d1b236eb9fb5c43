// The channel half of the trend settings dialog: the two lists, adding,
// removing and moving entries, their ranges and previous-value lines, and
// the searches.

#include "objects/trend/CTrendV4SetDlg.h"

#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/trend/CTrendV4Object.h"
#include "objects/trend/TrendConditionAccess.h"
#include "ui/controls/ListRowEditing.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <utility>

namespace {

// COLORREF keeps red in the low byte, so 0x0000FF is red and 0xFF0000 blue. The second ten repeat
// the first ten except at index 16, so channels 0 and 10 get the same colour.
constexpr COLORREF kLineColors[CTrendV4SetDlg::kLineColorCount]
    = { 0x0000FF, 0x008000, 0xFF0000, 0xFF9696, 0x000080, 0x0080FF, 0x00C096, 0xFFC080, 0xFFC0FF, 0x969696, 0x0000FF,
          0x008000, 0xFF0000, 0xFF9696, 0x000080, 0x0080FF, 0x00FF96, 0xFFC080, 0xFFC0FF, 0x969696 };

enum ShownColumn { kNumberColumn, kTitleColumn, kColourColumn, kMinimumColumn, kMaximumColumn, kTagColumn };

BYTE Lifted(BYTE component)
{
    // The sum is an int and cannot wrap before the cap: 50 becomes 222, while 200 gives 372 and is
    // cut to 255.
    return static_cast<BYTE>(std::min(component + CTrendV4SetDlg::kBaseColorLift, 255));
}

} // namespace

COLORREF CTrendV4SetDlg::NewLineColor(int channel)
{
    // The remainder of a negative number is negative in C++; adding the count and reducing again
    // keeps the index in 0 to 19. Channel -1 gives 19 and channel 23 gives 3.
    return kLineColors[(channel % kLineColorCount + kLineColorCount) % kLineColorCount];
}

COLORREF CTrendV4SetDlg::PreviousValueColor(COLORREF line)
{
    // Pure red, 0x0000FF, becomes (255, 172, 172), a pale red.
    return RGB(Lifted(GetRValue(line)), Lifted(GetGValue(line)), Lifted(GetBValue(line)));
}

// Rebuilds the rows from ScaleInfos, so it has to follow a change there. It keeps the scroll
// position but only the first selected row; MoveUp and MoveDown restore a wider selection
// themselves.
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
        // Equal limits span no range, so the channel's own replace them, in the working copy and
        // not just in the list. The reset assigns in place without resizing the vector, which
        // keeps entry valid.
        if (entry.YScaleMin == entry.YScaleMax)
            ResetScaleToChannelRange(row, channel);
        m_shown.SetCellText(row, kColourColumn, std::string());
        m_shown.SetCellColor(row, kColourColumn, entry.LineColor);
        // At least one decimal is shown: with a count of 0 or below, or no condition, 100 appears
        // as 100.0, and with 2 as 100.00.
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

// Does nothing without a condition or for an index out of range; the entry then keeps the limits
// it had.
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
    // Also catches a negative error result, which would become a huge size in the vector below.
    if (count <= 0)
        return;
    std::vector<int> items(static_cast<std::size_t>(count));
    m_channels.GetSelItems(count, items.data());
    // Selected channels that are already shown count too: 28 shown and 3 selected make 31 and are
    // refused even if one of the three is a repeat.
    if (m_work->ScaleInfos.size() + items.size() > kMaxShownChannels) {
        Warn(FormatText("選択したチャンネルが制限を超えています。最大=%d", kMaxShownChannels));
        return;
    }
    for (const int item : items) {
        const int channel = static_cast<int>(m_channels.GetItemData(item));
        const auto& infos = m_work->ScaleInfos;
        // Picking a channel that is already shown resets its range instead of adding a second
        // entry; its colours and position stay.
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
    // Tested before push_back, while the list can still be empty. The range reset has to wait
    // until after it, because it finds the entry by its index in ScaleInfos.
    entry.GlidFlag = m_work->ScaleInfos.empty() ? kFirstEntryGrid : 0;
    entry.BaseColor = PreviousValueColor(entry.LineColor);
    m_work->ScaleInfos.push_back(entry);
    ResetScaleToChannelRange(static_cast<int>(m_work->ScaleInfos.size()) - 1, channel);
}

void CTrendV4SetDlg::RemoveChannels()
{
    EraseRows(m_work->ScaleInfos, SelectedRows());
    FillShownList();
}

void CTrendV4SetDlg::MoveUp()
{
    // Taken before the move, because rebuilding the list loses the selection. The moved entries
    // are then selected one row higher, rows 2 and 4 becoming 1 and 3, so repeated clicks keep
    // moving the same ones.
    const std::vector<int> rows = SelectedRows();
    const int top = m_shown.GetTopIndex();
    if (!MoveRowsUp(m_work->ScaleInfos, rows))
        return;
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
    if (!MoveRowsDown(m_work->ScaleInfos, rows))
        return;
    FillShownList();
    // FillShownList has selected the old first row again, which now holds a different entry.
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
    // Resets the selected rows whatever their limits, where FillShownList replaces only equal
    // ones.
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

std::vector<int> CTrendV4SetDlg::SelectedRows() const
{
    // The entry count is passed as the limit because callers index ScaleInfos with the rows
    // unchecked.
    return SelectedRowsBelow(m_shown, m_work->ScaleInfos.size());
}

void CTrendV4SetDlg::SearchShownChannels()
{
    std::vector<int> channels;
    // Built in row order, so a position in this vector is also the row in the shown list.
    for (const CTrendV4ScaleInfo& entry : m_work->ScaleInfos)
        channels.push_back(entry.ChIdx);
    m_search.SearchRows(GetDlgItemText(IDC_TREND_SET_SHOWN_SEARCH), channels, trend_condition::CurrentCondition());
}
