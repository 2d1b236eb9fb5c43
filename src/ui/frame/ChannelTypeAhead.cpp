/*
 * Selects combo box items by typed characters. OnMessage accepts only messages of its own boxes,
 * extends or restarts the text, and passes it to Search, which asks the display object host for
 * the channel and selects the item. The text and the time of the last key belong to the object and
 * not to a box, so typing that moves on to another of its boxes within the pause continues the
 * same text.
 */
#include "ui/frame/ChannelTypeAhead.h"

#include "core/ControlUtility.h"
#include "ui/frame/CDisplayObjectHost.h"
#include "win/controls/CComboBox.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/TickCount.h"
#include "win/kernel/WinHandles.h"

namespace {

constexpr WPARAM kLastByte = 0xFF;

} // namespace

ChannelTypeAhead::ChannelTypeAhead(win::CComboBox& combo, UINT64 pauseMs)
    : ChannelTypeAhead(std::vector<win::CComboBox*> { &combo }, pauseMs, ItemOf::kChannelData)
{
}

// The boxes are kept as plain pointers and must live as long as the object handles messages.
ChannelTypeAhead::ChannelTypeAhead(std::vector<win::CComboBox*> combos, UINT64 pauseMs, ItemOf item)
    : m_combos(std::move(combos))
    , m_ticks([] { return win::GetTickCount64(); })
    , m_pauseMs(pauseMs)
    , m_item(item)
{
}

void ChannelTypeAhead::Reset()
{
    m_text.clear();
    m_lastKey = 0;
}

win::CComboBox* ChannelTypeAhead::BoxOf(const win::MSG& msg) const
{
    if (msg.hwnd == nullptr)
        return nullptr;
    for (win::CComboBox* combo : m_combos)
        if (msg.hwnd == combo->GetSafeHwnd())
            return combo;
    return nullptr;
}

bool ChannelTypeAhead::OnMessage(const win::MSG& msg, const CConditionInfoAll* condition)
{
    win::CComboBox* combo = BoxOf(msg);
    if (combo == nullptr)
        return false;
    if (msg.message == WM_CHAR && msg.wParam <= kLastByte) {
        const UINT64 now = m_ticks();
        // With a pause of 1000, a key exactly 1000 ms after the last one still extends the text,
        // and one after 1001 ms starts a new one.
        if (now - m_lastKey > m_pauseMs)
            m_text.clear();
        m_text += static_cast<char>(msg.wParam);
        m_lastKey = now;
        // The character stays in the text even when nothing is found, so the next one is added to
        // it.
        return Search(*combo, 0, condition);
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F3) {
        // F3 renews the time as well, so a character typed soon after it extends the text just
        // searched.
        m_lastKey = m_ticks();
        // With nothing selected GetCurSel gives -1, and the search starts at item 0.
        return Search(*combo, combo->GetCurSel() + 1, condition);
    }
    return false;
}

bool ChannelTypeAhead::Search(win::CComboBox& combo, int start, const CConditionInfoAll* condition)
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const int found = host != nullptr ? host->FindChannelByName(m_text, start, condition) : -1;
    if (found < 0)
        return false;
    if (m_item == ItemOf::kChannelPosition)
        combo.SetCurSel(found);
    else
        SelectComboByData(&combo, static_cast<DWORD_PTR>(found));
    return true;
}
