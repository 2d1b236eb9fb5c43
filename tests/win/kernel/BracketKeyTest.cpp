/*
 * Checks that the bracket keys reach a window as VK_OEM_4 and VK_OEM_6. KeyWindow records key
 * messages in WindowProc, and the test presses each key once and compares both lists.
 */
#include "win/kernel/CWnd.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KeyWindow : public win::CWnd {
public:
    std::vector<WPARAM> downs;
    std::vector<WPARAM> ups;

    KeyWindow()
    {
        // The Qt application has to exist before the window is created.
        win::EnsureQtApplication();
        Create("keys", WS_OVERLAPPED, RECT { 0, 0, 120, 80 }, nullptr);
        ShowWindow(SW_SHOW);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KEYDOWN)
            downs.push_back(wParam);
        else if (message == WM_KEYUP)
            ups.push_back(wParam);
        // Recorded messages still go on to the base class, so the window's normal handling is
        // kept.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(BracketKeys, TheBracketKeysArriveAsTheirVirtualKeys)
{
    KeyWindow wnd;
    wnd.SetFocus();
    win::testing::PressKey(wnd, VK_OEM_4);
    win::testing::PressKey(wnd, VK_OEM_6);
    // Comparing whole vectors checks the order too, and rules out repeated or extra messages.
    EXPECT_EQ(wnd.downs, (std::vector<WPARAM> { VK_OEM_4, VK_OEM_6 }));
    EXPECT_EQ(wnd.ups, (std::vector<WPARAM> { VK_OEM_4, VK_OEM_6 }));
}

} // namespace
