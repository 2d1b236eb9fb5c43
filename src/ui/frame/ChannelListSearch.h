#pragma once
// The searches of the dialogs that choose channels into a list of rows: the
// list box of every channel of the condition (its items in channel order)
// searched from the top as the search text changes and again with F3 or
// Shift+F3, and the chosen rows (a report list or a list box) searched for
// their channel.

#include <functional>
#include <string>
#include <vector>

class CConditionInfoAll;
class CListCtrlEx;

namespace win {
class CListBox;
class CWnd;
struct MSG;
} // namespace win

class ChannelListSearch {
public:
    ChannelListSearch(win::CListBox& channels, CListCtrlEx& rows);
    ChannelListSearch(win::CListBox& channels, win::CListBox& rows);

    // F3 pressed in the search edit.
    static bool IsFindAgainKey(const win::MSG& msg, const win::CWnd* edit);

    // The first channel the text finds becomes the only selected item, at the top.
    void SearchChannels(const std::string& text, const CConditionInfoAll* condition) const;
    // From the item after the first selected one (the first item when none is), or backwards from the item
    // before it; FALSE when nothing is found, and the selection stays.
    bool SearchChannelsAgain(const std::string& text, bool backward, const CConditionInfoAll* condition) const;
    // The first row whose channel the text finds becomes the only selected row, at the top.
    void SearchRows(
        const std::string& text, const std::vector<int>& rowChannels, const CConditionInfoAll* condition) const;

private:
    int FirstSelectedItem() const;
    int FindBefore(const std::string& text, int selected, const CConditionInfoAll* condition) const;
    // The item becomes the only selected one, at the top.
    static void ShowOnly(win::CListBox& list, int item);

    win::CListBox& m_channels;
    std::function<void(int)> m_showRow;
};
