/*
 * Turns a search text into a selection in a dialog's channel list box or in its list of chosen
 * rows. The display object host does the matching; the class decides where the search starts and
 * shows the index that comes back. The rows may be in either of two control types, so each
 * constructor stores its own way of showing a row in m_showRow, and SearchRows only calls that.
 * Both controls are held by reference and must outlive the object.
 */
#include "ui/frame/ChannelListSearch.h"

#include "ui/controls/CListCtrlEx.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/controls/CListBox.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/WinHandles.h"

ChannelListSearch::ChannelListSearch(win::CListBox& channels, CListCtrlEx& rows)
    : m_channels(channels)
    , m_showRow([&rows](int row) {
        rows.SetItemSelected(-1, FALSE);
        rows.ScrollToRow(row);
        rows.SelectItem(row);
    })
{
}

ChannelListSearch::ChannelListSearch(win::CListBox& channels, win::CListBox& rows)
    : m_channels(channels)
    , m_showRow([&rows](int row) { ShowOnly(rows, row); })
{
}

// The test of msg.hwnd against null matters when the edit has no window yet: its null handle would
// otherwise equal that of a message sent to no window.
bool ChannelListSearch::IsFindAgainKey(const win::MSG& msg, const win::CWnd* edit)
{
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F3 && edit != nullptr && msg.hwnd != nullptr
        && msg.hwnd == edit->GetSafeHwnd();
}

void ChannelListSearch::SearchChannels(const std::string& text, const CConditionInfoAll* condition) const
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const int found = host != nullptr ? host->FindChannelByName(text, 0, condition) : -1;
    if (found >= 0)
        ShowOnly(m_channels, found);
}

bool ChannelListSearch::SearchChannelsAgain(
    const std::string& text, bool backward, const CConditionInfoAll* condition) const
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    if (host == nullptr)
        return false;
    const int selected = FirstSelectedItem();
    // With item 4 selected, a forward search starts at 5 and a backward one passes -3, which means
    // from item 3 down.
    const int found
        = backward ? FindBefore(text, selected, condition) : host->FindChannelByName(text, selected + 1, condition);
    if (found < 0)
        return false;
    ShowOnly(m_channels, found);
    return true;
}

// A negative start searches backwards from its absolute value; from item 1
// the start would be 0, a forward search, so item 0 is tried alone.
int ChannelListSearch::FindBefore(const std::string& text, int selected, const CConditionInfoAll* condition) const
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    if (selected >= 2)
        return host->FindChannelByName(text, -(selected - 1), condition);
    if (selected == 1)
        return host->FindChannelInList(text, { 0 }, condition);
    return -1;
}

int ChannelListSearch::FirstSelectedItem() const
{
    for (int item = 0; item < m_channels.GetCount(); ++item) {
        // GetSel gives a negative value on an error, which must not count as selected.
        if (m_channels.GetSel(item) > 0)
            return item;
    }
    // No selection reads the same as item 0 selected: a forward search then starts at item 1, and
    // a backward one finds nothing.
    return 0;
}

void ChannelListSearch::ShowOnly(win::CListBox& list, int item)
{
    // In a list box of multiple selection, selecting an item leaves the others selected, so all
    // are cleared first.
    list.SetSel(-1, FALSE);
    list.SetSel(item, TRUE);
    list.SetTopIndex(item);
}

void ChannelListSearch::SearchRows(
    const std::string& text, const std::vector<int>& rowChannels, const CConditionInfoAll* condition) const
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const int found = host != nullptr ? host->FindChannelInList(text, rowChannels, condition) : -1;
    if (found >= 0)
        m_showRow(found);
}
