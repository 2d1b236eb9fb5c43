/*
 * Switches the frame between its normal window and a maximised one without menu and bars. The
 * saved style in the settings doubles as the state, with 0 for the normal window. The way back
 * depends on the rectangle and menu that the way in stored in the frame.
 */
#include "app/CEnvironmentSettings.h"
#include "ui/frame/CFrameHost.h"
#include "ui/frame/CMainFrame.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"

namespace {

// Caption, system menu, sizing border, minimise and maximise boxes and scroll bars.
constexpr DWORD kFrameDecorations = 0x00FF0000;

} // namespace

// The application keeps the style saved on entry; it is not 0 while full screen.
void CMainFrame::ToggleFullScreen()
{
    CFrameHost* app = GetFrameHost();
    if (app == nullptr)
        return;
    int& savedStyle = app->Settings().WindowStyle;
    if (savedStyle == 0) {
        // Visibility and the disabled state are not part of what is restored; ShowWindow makes the
        // window visible again on both ways.
        savedStyle = int(GetStyle() & ~(WS_VISIBLE | WS_DISABLED));
        // Taken before the window is maximised, or the way back would restore the maximised size.
        GetWindowRect(&m_savedWindowRect);
        // WS_DLGFRAME lies inside the mask, so it is added after the masking. A style of
        // 0x00CF0000 becomes 0x02CF0000 with WS_CLIPCHILDREN, 0x02000000 after the mask and
        // 0x02400000 at the end.
        const DWORD style = ((DWORD(savedStyle) | WS_CLIPCHILDREN) & ~kFrameDecorations) | WS_DLGFRAME;
        ModifyStyle(~DWORD(0), style);
        ShowWindow(SW_SHOWMAXIMIZED);
        // Must precede SetMenu(nullptr), after which the menu could no longer be asked for.
        m_savedMenu = GetMenu();
        SetMenu(nullptr);
        ShowControlBar(&m_toolBar, FALSE, FALSE);
        ShowControlBar(&m_statusBar, FALSE, FALSE);
        ShowControlBar(&m_messageBar, FALSE, FALSE);
        ShowBuildBars(FALSE);
        return;
    }
    ModifyStyle(~DWORD(0), DWORD(savedStyle));
    const RECT& r = m_savedWindowRect;
    SetWindowPos(&wndTop, r.left, r.top, r.right - r.left, r.bottom - r.top, 0);
    ShowWindow(SW_SHOWNORMAL);
    SetMenu(m_savedMenu);
    ShowControlBar(&m_toolBar, TRUE, FALSE);
    ShowControlBar(&m_statusBar, TRUE, FALSE);
    ShowControlBar(&m_messageBar, TRUE, FALSE);
    ShowBuildBars(TRUE);
    // Cleared last, since the style is still needed above; the next call then enters full screen
    // again.
    savedStyle = 0;
}
