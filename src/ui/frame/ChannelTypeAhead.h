#pragma once
// Choosing a channel in a channel combo box by typing: characters typed less
// than a pause apart (a second unless the dialog gives its own) make one
// search text, a longer pause starts a new one, and F3 looks for the text
// again from the item after the selected one. The item found becomes the
// selection without a selection-change notice. Several boxes of one dialog
// may share the text.

#include "win/kernel/WinTypes.h"

#include <functional>
#include <string>
#include <vector>

class CConditionInfoAll;

namespace win {
class CComboBox;
struct MSG;
} // namespace win

class ChannelTypeAhead {
public:
    static constexpr UINT64 kPauseMs = 1000;

    // How a box names the channel found: by the item whose data is its index, or by the item at its position
    // (a box of one item per channel, in the condition's order, whose data means something else).
    enum class ItemOf { kChannelData, kChannelPosition };

    explicit ChannelTypeAhead(win::CComboBox& combo, UINT64 pauseMs = kPauseMs);
    ChannelTypeAhead(std::vector<win::CComboBox*> combos, UINT64 pauseMs, ItemOf item);

    // The millisecond clock of the pauses.
    void SetTickSource(std::function<UINT64()> ticks) { m_ticks = std::move(ticks); }
    // Forgets the text, as at the start of a dialog.
    void Reset();
    // A character typed or F3 pressed in one of the boxes; TRUE when it chose a channel (the message is then used).
    bool OnMessage(const win::MSG& msg, const CConditionInfoAll* condition);
    const std::string& GetText() const { return m_text; }

private:
    win::CComboBox* BoxOf(const win::MSG& msg) const;
    bool Search(win::CComboBox& combo, int start, const CConditionInfoAll* condition);

    std::vector<win::CComboBox*> m_combos;
    std::function<UINT64()> m_ticks;
    UINT64 m_pauseMs;
    ItemOf m_item;
    std::string m_text;
    UINT64 m_lastKey = 0;
};
