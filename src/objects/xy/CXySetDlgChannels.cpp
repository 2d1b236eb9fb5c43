// The channel half of the XY graph settings dialog: the two lists, adding,
// removing and moving entries, their ranges and previous-value lines, and
// the searches.

#include "objects/xy/CXySetDlg.h"

#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/xy/CXyObject.h"
#include "ui/controls/ListRowEditing.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/painting/GdiTypes.h"

#include <algorithm>
#include <utility>

namespace {

// The second ten colours repeat the first ten except at index 16, whose green is 255 where index 6
// has 192. A shorter list would still compile and leave the remaining entries black.
constexpr COLORREF kLineColors[CXySetDlg::kLineColorCount] = { RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255),
    RGB(150, 150, 255), RGB(128, 0, 0), RGB(255, 128, 0), RGB(150, 192, 0), RGB(128, 192, 255), RGB(255, 192, 255),
    RGB(150, 150, 150), RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255), RGB(150, 150, 255), RGB(128, 0, 0),
    RGB(255, 128, 0), RGB(150, 255, 0), RGB(128, 192, 255), RGB(255, 192, 255), RGB(150, 150, 150) };

// Column indices of m_shown; the columns have to be created in this same order.
enum ShownColumn { kNumberColumn, kTitleColumn, kColourColumn, kMinimumColumn, kMaximumColumn, kTagColumn };

// The sum is formed as an int and capped before the cast. For 128 it is 300, which gives 255; cast
// without the cap it would wrap to 44.
BYTE Lifted(BYTE component)
{
    return static_cast<BYTE>(std::min(component + CXySetDlg::kBaseColorLift, 255));
}

// Null when there is no host or the host has no current condition, so test the result before
// reading from it.
CConditionInfoAll* ChannelsCondition()
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    return host != nullptr ? host->GetCurrentCondition() : nullptr;
}

} // namespace

// The second modulo keeps the index in range for negative counts too: 23 gives 3, and -1 gives -1
// + 20 = 19.
COLORREF CXySetDlg::NewLineColor(int entriesBefore)
{
    return kLineColors[(entriesBefore % kLineColorCount + kLineColorCount) % kLineColorCount];
}

// Lightens the line colour while keeping its tint: red (255, 0, 0) becomes (255, 172, 172).
COLORREF CXySetDlg::PreviousValueColor(COLORREF line)
{
    return RGB(Lifted(GetRValue(line)), Lifted(GetGValue(line)), Lifted(GetBValue(line)));
}

void CXySetDlg::FillChannelList()
{
    // Read before the rows are deleted, because an emptied list has no scroll position left to
    // restore.
    const int top = m_shown.GetTopIndex();
    m_shown.DeleteAllItems();
    const CConditionInfoAll* condition = ChannelsCondition();
    for (int row = 0; row < static_cast<int>(m_work->ScaleInfos.size()); ++row) {
        CXySCaleInfo& entry = *m_work->ScaleInfos[static_cast<std::size_t>(row)];
        const int channel = entry.ChIdx;
        // A range of zero width cannot be plotted on, so it is replaced in the working copy
        // itself. Without a condition, or with a channel outside it, the range stays as it is.
        if (entry.YScaleMax == entry.YScaleMin)
            ResetScaleToChannel(row, channel);
        m_shown.SetCellText(row, kNumberColumn, condition != nullptr ? condition->GetChannelLabel(channel) : "");
        m_shown.SetCellText(row, kTitleColumn, condition != nullptr ? condition->GetTitle(channel) : "");
        // The cell has no text; its background shows the line colour.
        m_shown.SetCellText(row, kColourColumn, std::string());
        m_shown.SetCellColor(row, kColourColumn, entry.LineColor);
        // Clamped because printf formatting treats a negative precision as missing and would print
        // six decimals.
        const int decimals = condition != nullptr ? std::max(condition->GetDecimals(channel), 0) : 0;
        m_shown.SetCellText(row, kMinimumColumn, FormatText("%.*f", decimals, entry.YScaleMin));
        m_shown.SetCellText(row, kMaximumColumn, FormatText("%.*f", decimals, entry.YScaleMax));
        m_shown.SetCellText(row, kTagColumn, condition != nullptr ? condition->GetTagOrName(channel, false) : "");
    }
    m_shown.ScrollToRow(top);
}

// Takes an entry index and a channel index and does nothing if either is out of range, so callers
// need not check for a channel that has left the condition.
void CXySetDlg::ResetScaleToChannel(int entry, int channel)
{
    const CConditionInfoAll* condition = ChannelsCondition();
    if (condition == nullptr || channel < 0 || channel >= condition->GetChannelCount(0) || entry < 0
        || entry >= static_cast<int>(m_work->ScaleInfos.size()))
        return;
    CXySCaleInfo& info = *m_work->ScaleInfos[static_cast<std::size_t>(entry)];
    info.YScaleMax = condition->GetMax(channel);
    info.YScaleMin = condition->GetMin(channel);
}

void CXySetDlg::AddChannels()
{
    const int count = m_channels.GetSelCount();
    if (count <= 0)
        return;
    std::vector<int> items(static_cast<std::size_t>(count));
    m_channels.GetSelItems(count, items.data());
    // All or nothing: the selected channels are counted before duplicates are looked for, so 8
    // rows plus 3 selected channels makes 11 and the whole selection is turned down.
    if (m_shown.GetItemCount() + count > kMaxEntries) {
        Warn(FormatText("選択できるチャネル数は %d チャネルまでです。", kMaxEntries));
        return;
    }
    // A channel that is already listed gets no second row; its range goes back to the channel's
    // own limits instead. Item data gives the channel, as the list position need not equal it.
    for (const int item : items) {
        const int channel = static_cast<int>(m_channels.GetItemData(item));
        bool listed = false;
        for (std::size_t row = 0; row < m_work->ScaleInfos.size(); ++row) {
            if (m_work->ScaleInfos[row]->ChIdx == channel) {
                ResetScaleToChannel(static_cast<int>(row), channel);
                listed = true;
            }
        }
        if (!listed)
            AppendEntry(channel);
    }
    // Index -1 addresses all items of a multiple-selection list box, so this clears the selection.
    m_channels.SetSel(-1, FALSE);
    FillChannelList();
}

void CXySetDlg::AppendEntry(int channel)
{
    const CConditionInfoAll* condition = ChannelsCondition();
    CXyObject::ScaleEntry entry = m_work->NewScaleEntry();
    entry->ChIdx = channel;
    entry->TagNo = condition != nullptr ? condition->GetTagOrName(channel, false) : std::string();
    // The size is read before the entry is pushed, so the first entry gets colour 0 and the fourth
    // colour 3.
    entry->LineColor = NewLineColor(static_cast<int>(m_work->ScaleInfos.size()));
    entry->YPosMax = 100;
    entry->YPosMin = 0;
    entry->ScaleNone = 0;
    entry->LinePattern = 1;
    entry->GlidColor = kGridColor;
    entry->GlidFlag = m_work->ScaleInfos.empty() ? kFirstEntryGrid : 0;
    entry->BaseColor = PreviousValueColor(entry->LineColor);
    // The entry must be in the vector before the next call, which finds it by index.
    m_work->ScaleInfos.push_back(std::move(entry));
    ResetScaleToChannel(static_cast<int>(m_work->ScaleInfos.size()) - 1, channel);
}

void CXySetDlg::RemoveChannels()
{
    const std::vector<int> rows = SelectedRows();
    // Entries are handed back to the graph while the vector keeps its length, so the remaining row
    // numbers stay valid. Until EraseRows drops the emptied slots, nothing may read them.
    for (const int row : rows)
        m_work->DeleteScaleEntry(std::move(m_work->ScaleInfos[static_cast<std::size_t>(row)]));
    EraseRows(m_work->ScaleInfos, rows);
    FillChannelList();
}

void CXySetDlg::MoveUp()
{
    const std::vector<int> rows = SelectedRows();
    const int top = m_shown.GetTopIndex();
    if (!MoveRowsUp(m_work->ScaleInfos, rows))
        return;
    // The rebuild discards the old rows, so selection and scroll position are set again
    // afterwards. The selection follows the moved entries: rows 2 and 3 become 1 and 2, and the
    // same button can be pressed repeatedly.
    FillChannelList();
    m_shown.SetItemSelected(-1, FALSE);
    m_shown.ScrollToRow(top);
    for (const int row : rows)
        m_shown.SetItemSelected(row - 1, TRUE);
    m_shown.ScrollRows(-1);
}

void CXySetDlg::MoveDown()
{
    const std::vector<int> rows = SelectedRows();
    if (!MoveRowsDown(m_work->ScaleInfos, rows))
        return;
    FillChannelList();
    m_shown.SetItemSelected(-1, FALSE);
    for (const int row : rows)
        m_shown.SetItemSelected(row + 1, TRUE);
    m_shown.ScrollRows(1);
}

void CXySetDlg::ResetSelectedRanges()
{
    if (!UpdateData(TRUE))
        return;
    for (const int row : SelectedRows())
        ResetScaleToChannel(row, m_work->ScaleInfos[static_cast<std::size_t>(row)]->ChIdx);
    FillChannelList();
}

void CXySetDlg::ResetSelectedBaseLines()
{
    if (!UpdateData(TRUE))
        return;
    // The new colour comes from the line colour the entry has now, so a line colour changed
    // earlier is taken into account.
    for (const int row : SelectedRows()) {
        CXySCaleInfo& entry = *m_work->ScaleInfos[static_cast<std::size_t>(row)];
        entry.BasePattern = 1;
        entry.BaseColor = PreviousValueColor(entry.LineColor);
    }
    FillChannelList();
}

std::vector<int> CXySetDlg::SelectedRows() const
{
    // The entry count is passed as the bound because callers index ScaleInfos with these rows
    // without a further check.
    return SelectedRowsBelow(m_shown, m_work->ScaleInfos.size());
}

void CXySetDlg::SearchShownChannels()
{
    // Collected in row order, so a position in this vector is also a row of the list.
    std::vector<int> channels;
    for (const CXyObject::ScaleEntry& entry : m_work->ScaleInfos)
        channels.push_back(entry->ChIdx);
    m_search.SearchRows(GetDlgItemText(IDC_XY_SET_SHOWN_SEARCH), channels, ChannelsCondition());
}
