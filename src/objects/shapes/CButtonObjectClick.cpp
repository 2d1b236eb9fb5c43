#include "objects/shapes/CButtonObject.h"

#include "core/OperationLog.h"
#include "ui/controls/CCustomButton.h"
#include "ui/frame/CVexa95View.h"
#include "win/kernel/CWinApp.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MouseMessages.h"

namespace {

// One for all buttons: a click is not handled while another one is.
bool g_handlingClick = false;

class ClickInHand {
public:
    ClickInHand() { g_handlingClick = true; }
    ~ClickInHand() { g_handlingClick = false; }
    ClickInHand(const ClickInHand&) = delete;
    ClickInHand& operator=(const ClickInHand&) = delete;
};

win::CWnd* MainWindow()
{
    win::CWinApp* app = win::AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

WPARAM EventWParam(const EventCommandInfo& entry, UINT param1, UINT comboIndex)
{
    if (entry.ParameterBits & EventCommandInfo::kPageFromList) {
        WPARAM choice = comboIndex & 0xFFFF;
        if (entry.ParameterBits & EventCommandInfo::kTakesNumber)
            choice |= static_cast<WPARAM>(param1 & 0xFFFF) << 16;
        return choice;
    }
    return entry.Command != 0 ? static_cast<WPARAM>(static_cast<UINT>(entry.Command)) : param1;
}

} // namespace

int CButtonObject::OnMessage(win::MSG* msg)
{
    if (!m_window || msg == nullptr || g_handlingClick)
        return 0;
    const ClickInHand guard;
    if (!IsClick(*msg))
        return 0;
    if (OwnerView != nullptr)
        OwnerView->SetFocus();
    if (const EventCommandInfo* entry = GetEvent())
        RaiseEvent(*entry);
    if (OwnerView == nullptr || !win::PostMessage(OwnerView->GetSafeHwnd(), CVexa95View::kRedrawNow, 0, 0))
        WriteLog("ボタンの後の再描画を依頼できません [%s]\n", Label.c_str());
    return 0;
}

// A release counts only inside the button, so a press moved off it raises nothing.
bool CButtonObject::IsClick(const win::MSG& msg) const
{
    if (msg.hwnd != m_window->GetSafeHwnd())
        return false;
    if (msg.message == WM_KEYDOWN)
        return msg.wParam == VK_SPACE;
    if (msg.message != WM_LBUTTONUP)
        return false;
    RECT client {};
    m_window->GetClientRect(&client);
    const int x = GET_X_LPARAM(msg.lParam);
    const int y = GET_Y_LPARAM(msg.lParam);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// A text goes as a copy that the message owns: the button may be gone
// (a page switch, a reloaded layout) before the message arrives.
void CButtonObject::RaiseEvent(const EventCommandInfo& entry) const
{
    const win::CWnd* target = (entry.ParameterBits & EventCommandInfo::kToMainFrame) ? MainWindow() : OwnerView;
    const WPARAM wParam = EventWParam(entry, Param1, ComboIndex);
    BOOL posted = FALSE;
    if (target != nullptr && (entry.ParameterBits & EventCommandInfo::kTextEvents))
        posted = win::PostMessageWithText(target->GetSafeHwnd(), entry.Message, wParam, StrData);
    else if (target != nullptr)
        posted = win::PostMessage(target->GetSafeHwnd(), entry.Message, wParam, static_cast<LPARAM>(Param2));
    if (!posted)
        WriteLog("ボタンのイベントを送れません [%s] メッセージ 0x%X\n", entry.Name.c_str(), entry.Message);
}
