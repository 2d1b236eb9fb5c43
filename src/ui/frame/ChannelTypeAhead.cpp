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
    : m_combo(combo)
    , m_ticks([] { return win::GetTickCount64(); })
    , m_pauseMs(pauseMs)
{
}

void ChannelTypeAhead::Reset()
{
    m_text.clear();
    m_lastKey = 0;
}

bool ChannelTypeAhead::OnMessage(const win::MSG& msg, const CConditionInfoAll* condition)
{
    if (msg.hwnd == nullptr || msg.hwnd != m_combo.GetSafeHwnd())
        return false;
    if (msg.message == WM_CHAR && msg.wParam <= kLastByte) {
        const UINT64 now = m_ticks();
        if (now - m_lastKey > m_pauseMs)
            m_text.clear();
        m_text += static_cast<char>(msg.wParam);
        m_lastKey = now;
        return Search(0, condition);
    }
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F3) {
        m_lastKey = m_ticks();
        return Search(m_combo.GetCurSel() + 1, condition);
    }
    return false;
}

bool ChannelTypeAhead::Search(int start, const CConditionInfoAll* condition)
{
    CDisplayObjectHost* host = GetDisplayObjectHost();
    const int found = host != nullptr ? host->FindChannelByName(m_text, start, condition) : -1;
    if (found < 0)
        return false;
    SelectComboByData(&m_combo, static_cast<DWORD_PTR>(found));
    return true;
}
