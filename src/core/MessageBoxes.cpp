/*
 * Sends each message one of two ways, depending on an atomic flag read at the start of the call.
 * The attended way returns the box's result; the other logs the text on one line, shows a notice
 * for the set duration and returns 0. Flag and duration are atomic, so any thread may change them.
 */
#include "core/MessageBoxes.h"

#include "core/CModeressDlg.h"
#include "core/OperationLog.h"
#include "win/dialogs/MessageBox.h"

#include <atomic>

namespace {

std::atomic<BOOL> g_unattended { FALSE };
std::atomic<DWORD> g_noticeDuration { 5000 };

std::string WithoutLineBreaks(std::string text)
{
    // CR LF goes first: removing the bare LF first would leave its CR behind.
    for (const char* lineBreak : { "\r\n", "\n" }) {
        const std::size_t length = std::char_traits<char>::length(lineBreak);
        for (std::size_t at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak, at))
            text.erase(at, length);
    }
    return text;
}

} // namespace

int ShowMessageBox(win::CWnd* owner, const std::string& text, const std::string& caption, UINT style)
{
    if (!g_unattended)
        return win::MessageBox(owner != nullptr ? owner->GetSafeHwnd() : nullptr, text, caption, style);
    WriteLog("%s\n", WithoutLineBreaks(text).c_str());
    CModeressDlg notice;
    if (notice.Open(caption.c_str(), text.c_str(), FALSE, nullptr)) {
        notice.Wait(g_noticeDuration);
        notice.DestroyWindow();
    }
    return 0;
}

void SetUnattendedMode(BOOL unattended)
{
    g_unattended = unattended;
}

BOOL IsUnattendedMode()
{
    return g_unattended;
}

void SetUnattendedNoticeDuration(DWORD milliseconds)
{
    g_noticeDuration = milliseconds;
}
