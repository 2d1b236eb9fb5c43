// The channel half of the bar graph settings dialog: the two lists, adding,
// removing, moving and sorting the rows, and the bar colours of the rows.

#include "objects/meters/CBarGraphDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "ui/controls/ListRowEditing.h"
#include "ui/frame/CDisplayObjectHost.h"

#include <algorithm>

namespace {

enum ShownColumn { kNumberColumn, kTitleColumn, kColourColumn, kTagColumn };

} // namespace

void CBarGraphDlg::RefreshLists()
{
    const int top = m_channels.GetTopIndex();
    m_shown.DeleteAllItems();
    m_channels.ResetContent();
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    if (CDisplayObjectHost* host = meter_access::Host())
        host->FillChannelListBox(condition, &m_channels, false);
    const int channels = condition != nullptr ? condition->GetChannelCount(0) : 0;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        const Row& row = m_rows[static_cast<std::size_t>(i)];
        const int index = row.channel - 1;
        if (index < 0 || index >= channels) {
            m_shown.SetCellText(i, kNumberColumn, FormatText("%03d", row.channel));
            m_shown.SetCellText(i, kTitleColumn, "None");
            continue;
        }
        m_shown.SetCellText(i, kNumberColumn, condition->GetChannelLabel(index));
        m_shown.SetCellText(i, kTitleColumn, condition->GetTitle(index));
        m_shown.SetCellText(i, kColourColumn, std::string());
        m_shown.SetCellColor(i, kColourColumn, row.bar);
        m_shown.SetCellText(i, kTagColumn, condition->GetTagOrName(index, false));
    }
    m_channels.SetTopIndex(top);
}

std::vector<int> CBarGraphDlg::SelectedRows() const
{
    return SelectedRowsBelow(m_shown, m_rows.size());
}

std::vector<int> CBarGraphDlg::RowChannels() const
{
    std::vector<int> channels;
    for (const Row& row : m_rows)
        channels.push_back(row.channel - 1);
    return channels;
}

void CBarGraphDlg::AddChannels()
{
    const std::vector<int> items = GetSelectedListItems(m_channels);
    if (items.empty())
        return;
    for (const int item : items) {
        const int channel = static_cast<int>(m_channels.GetItemData(item)) + 1;
        const bool shown
            = std::any_of(m_rows.begin(), m_rows.end(), [channel](const Row& row) { return row.channel == channel; });
        if (!shown) {
            Row row;
            row.channel = channel;
            m_rows.push_back(row);
        }
    }
    m_channels.SetSel(-1, FALSE);
    RefreshLists();
}

void CBarGraphDlg::RemoveRows()
{
    EraseRows(m_rows, SelectedRows());
    RefreshLists();
}

void CBarGraphDlg::MoveUp()
{
    const std::vector<int> rows = SelectedRows();
    const int top = m_shown.GetTopIndex();
    if (!MoveRowsUp(m_rows, rows))
        return;
    RefreshLists();
    m_shown.ScrollToRow(top);
    SelectRows(rows, -1);
}

void CBarGraphDlg::MoveDown()
{
    const std::vector<int> rows = SelectedRows();
    const int top = m_shown.GetTopIndex();
    if (!MoveRowsDown(m_rows, rows))
        return;
    RefreshLists();
    m_shown.ScrollToRow(top);
    SelectRows(rows, 1);
}

void CBarGraphDlg::SelectRows(const std::vector<int>& rows, int offset)
{
    m_shown.SetItemSelected(-1, FALSE);
    for (const int row : rows)
        m_shown.SetItemSelected(row + offset, TRUE);
}

void CBarGraphDlg::SortByChannel()
{
    std::stable_sort(
        m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) { return a.channel < b.channel; });
    RefreshLists();
}

void CBarGraphDlg::ShowFirstSelectedColour()
{
    const std::vector<int> rows = SelectedRows();
    if (!rows.empty())
        m_barColour.SetColor(m_rows[static_cast<std::size_t>(rows.front())].bar);
}

void CBarGraphDlg::ChooseBarColour()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    m_barColour.SetColor(m_rows[static_cast<std::size_t>(rows.front())].bar);
    if (!m_barColour.ChooseColor(this))
        return;
    for (const int row : rows)
        m_rows[static_cast<std::size_t>(row)].bar = m_barColour.GetColor();
    RefreshLists();
}

// Without rows there is no colour to start from, and none to give.
void CBarGraphDlg::ChooseReferenceColour()
{
    if (m_rows.empty())
        return;
    m_referenceColour.SetColor(m_rows.front().reference);
    if (!m_referenceColour.ChooseColor(this))
        return;
    for (Row& row : m_rows)
        row.reference = m_referenceColour.GetColor();
}
