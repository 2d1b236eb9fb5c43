// The channel half of the digital list's settings dialog: the shown list,
// adding, removing and moving entries, and underlining their rows.

#include "objects/meters/CDigitalListObjectSetDlg.h"

#include "core/ControlUtility.h"
#include "core/TextUtility.h"
#include "model/CConditionInfoAll.h"
#include "objects/meters/MeterAccess.h"
#include "objects/shapes/CDigitUnderSetDlg.h"
#include "ui/controls/ListRowEditing.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/kernel/DialogResults.h"

#include <algorithm>

// Rebuilds the rows so that row i shows m_entries[i], the rule that selecting, moving and removing
// depend on. Call it after each change to m_entries.
void CDigitalListObjectSetDlg::RefreshDisplayedList()
{
    CDisplayObjectHost* host = meter_access::Host();
    const CConditionInfoAll* condition = meter_access::CurrentCondition();
    int numberWidth = 0;
    int titleWidth = 0;
    int tagWidth = 0;
    // Without a host or label widths the old rows and count stay on screen.
    if (host == nullptr || !host->MeasureChannelLabels(condition, numberWidth, titleWidth, tagWidth))
        return;
    // Read before the reset, which scrolls back to the top, and restored once the rows exist
    // again.
    const int top = m_shown.GetTopIndex();
    m_shown.ResetContent();
    const int channels = condition->GetChannelCount(0);
    for (const Entry& entry : m_entries) {
        const int channel = entry.entry - 1;
        const CDispChannelInfo* info = channel >= 0 && channel < channels ? condition->GetChannel(channel) : nullptr;
        // The line for an entry without a channel, showing its 1-based number: entry 12 gives a
        // line starting with 012.
        std::string line = FormatText("%03d:チャネルが存在しません", entry.entry);
        if (info != nullptr) {
            line = host->FormatColumns(*info, numberWidth, titleWidth, tagWidth, false);
            if (entry.underline != 0)
                line += '_';
        }
        // Item data is the zero-based channel index, -1 for entry 0.
        m_shown.SetItemData(m_shown.AddString(line), static_cast<DWORD_PTR>(channel));
    }
    SetListBoxHorizontalExtent(&m_shown);
    m_shown.SetTopIndex(top);
    SetDlgItemText(IDC_DIGITAL_LIST_COUNT, FormatText("%u", static_cast<unsigned>(m_entries.size())));
}

// Drops rows past the end of m_entries, which can exist when a refresh returned early. With 3
// entries, rows 0 to 2 pass and row 3 is dropped.
std::vector<int> CDigitalListObjectSetDlg::SelectedEntries() const
{
    std::vector<int> rows = GetSelectedListItems(m_shown);
    const int count = static_cast<int>(m_entries.size());
    rows.erase(std::remove_if(rows.begin(), rows.end(), [count](int row) { return row >= count; }), rows.end());
    return rows;
}

std::vector<int> CDigitalListObjectSetDlg::EntryChannels() const
{
    std::vector<int> channels;
    for (const Entry& entry : m_entries)
        channels.push_back(entry.entry - 1);
    return channels;
}

// Appends the selected channels in list order. A new entry has the default underline and no tag;
// StoreEntries supplies the tag.
void CDigitalListObjectSetDlg::AddChannels()
{
    for (const int item : GetSelectedListItems(m_channels)) {
        Entry added;
        // Index 4 in the item data becomes entry 5.
        added.entry = static_cast<int>(m_channels.GetItemData(item)) + 1;
        const bool listed = std::any_of(
            m_entries.begin(), m_entries.end(), [&added](const Entry& entry) { return entry.entry == added.entry; });
        // Also catches a channel appended earlier in this loop, so each channel is added at most
        // once.
        if (!listed)
            m_entries.push_back(added);
    }
    m_channels.SetSel(-1, FALSE);
    RefreshDisplayedList();
}

void CDigitalListObjectSetDlg::RemoveEntries()
{
    EraseRows(m_entries, SelectedEntries());
    RefreshDisplayedList();
}

// The refresh clears the selection, so the moved rows are selected again one higher: rows 2 and 3
// become 1 and 2. Repeated clicks thus keep moving the same entries.
void CDigitalListObjectSetDlg::MoveUp()
{
    const std::vector<int> rows = SelectedEntries();
    if (!MoveRowsUp(m_entries, rows))
        return;
    RefreshDisplayedList();
    SelectEntries(rows, -1);
}

void CDigitalListObjectSetDlg::MoveDown()
{
    const std::vector<int> rows = SelectedEntries();
    if (!MoveRowsDown(m_entries, rows))
        return;
    RefreshDisplayedList();
    SelectEntries(rows, 1);
}

void CDigitalListObjectSetDlg::SelectEntries(const std::vector<int>& rows, int offset)
{
    // Index -1 addresses all rows; they are cleared first because selecting a row adds to the
    // selection.
    m_shown.SetSel(-1, FALSE);
    for (const int row : rows)
        m_shown.SetSel(row + offset, TRUE);
}

// Gives all selected entries the same answer from one dialog; cancelling it changes nothing.
void CDigitalListObjectSetDlg::Underline()
{
    const std::vector<int> rows = SelectedEntries();
    if (rows.empty())
        return;
    CDigitUnderSetDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    for (const int row : rows)
        m_entries[static_cast<std::size_t>(row)].underline = dialog.GetUnderLine() != 0 ? 1 : 0;
    RefreshDisplayedList();
}
