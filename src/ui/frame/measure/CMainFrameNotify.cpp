#include "ui/frame/measure/CMainFrameNotify.h"

#include "core/MessageBoxes.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/DialogResults.h"
#include "win/kernel/MessageQueue.h"

void CMainFrameNotify::SetFrame(win::CWnd* frame)
{
    m_frame = frame;
    m_window = frame != nullptr ? frame->GetSafeHwnd() : nullptr;
}

void CMainFrameNotify::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    const win::HWND window = m_window;
    if (window == nullptr || !win::PostMessage(window, message, wParam, lParam))
        CSamplingNotify::PostToMainWindow(message, wParam, lParam);
}

void CMainFrameNotify::ShowMessage(const std::string& text)
{
    const win::HWND window = m_window;
    if (window == nullptr || win::IsUiThread()) {
        Show(text);
        return;
    }
    if (win::SendMessage(window, kShowMessage, 0, reinterpret_cast<LPARAM>(&text)) == 0)
        CSamplingNotify::ShowMessage(text);
}

void CMainFrameNotify::Show(const std::string& text)
{
    ShowMessageBox(m_frame, text, std::string(), MB_OK);
}
