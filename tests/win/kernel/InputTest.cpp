#include "win/controls/CButton.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/testing.h"
#include "win/testing/ControlInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Received {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Records input messages; F1 and the character "q" never reach it (its
// pre-translation takes them).
class InputWindow : public win::CWnd {
public:
    std::vector<Received> received;
    std::vector<Received> offered;
    int preTranslated = 0;

    InputWindow()
    {
        win::EnsureQtApplication();
        Create("input", WS_OVERLAPPED | WS_VSCROLL, RECT { 0, 0, 200, 150 }, nullptr);
        ShowWindow(SW_SHOW);
    }

    BOOL PreTranslateMessage(win::MSG* msg) override
    {
        ++preTranslated;
        offered.push_back({ msg->message, msg->wParam, msg->lParam });
        return (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) || (msg->message == WM_CHAR && msg->wParam == 'q');
    }

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> messages;
        for (const Received& r : received)
            messages.push_back(r.message);
        return messages;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            received.push_back({ message, wParam, lParam });
            return 0;
        case WM_SETCURSOR:
            win::SetCursor(win::LoadStandardCursor(win::IDC_CROSS));
            return TRUE;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

TEST(WindowInput, MouseMessagesCarryClientCoordinatesAndKeyFlags)
{
    InputWindow wnd;
    win::testing::SendMouse(wnd, WM_LBUTTONDOWN, 30, 40, MK_LBUTTON | MK_SHIFT);
    win::testing::SendMouse(wnd, WM_MOUSEMOVE, 35, 41, MK_LBUTTON);
    win::testing::SendMouse(wnd, WM_LBUTTONUP, 36, 42);
    win::testing::SendMouse(wnd, WM_RBUTTONDOWN, 5, 6, MK_RBUTTON | MK_CONTROL);
    ASSERT_EQ(wnd.Messages(), (std::vector<UINT> { WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_RBUTTONDOWN }));
    EXPECT_EQ(GET_X_LPARAM(wnd.received[0].lParam), 30);
    EXPECT_EQ(GET_Y_LPARAM(wnd.received[0].lParam), 40);
    EXPECT_EQ(wnd.received[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(wnd.received[2].lParam), 36);
    EXPECT_EQ(wnd.received[3].wParam, MK_RBUTTON | MK_CONTROL);
    EXPECT_GE(wnd.preTranslated, 4);
    EXPECT_EQ(win::GetCursor(), win::LoadStandardCursor(win::IDC_CROSS));
}

// Any key, not only a modifier, reads as down from its press to its release.
TEST(WindowInput, KeyStateFollowsAPressedFunctionKey)
{
    class KeyStateWindow : public InputWindow {
    public:
        std::vector<bool> downAtMessage;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == WM_KEYDOWN || message == WM_KEYUP)
                downAtMessage.push_back((win::GetKeyState(static_cast<int>(VK_F4)) & 0x8000) != 0);
            return InputWindow::WindowProc(message, wParam, lParam);
        }
    } wnd;
    wnd.SetFocus();
    EXPECT_EQ(win::GetKeyState(static_cast<int>(VK_F4)) & 0x8000, 0);
    win::testing::PressKey(wnd, VK_F4);
    EXPECT_EQ(wnd.downAtMessage, (std::vector<bool> { true, false }));
    EXPECT_EQ(win::GetKeyState(static_cast<int>(VK_F4)) & 0x8000, 0);
}

TEST(WindowInput, KeysArriveAsVirtualKeysAndCharactersAfterPreTranslation)
{
    InputWindow wnd;
    wnd.SetFocus();
    win::testing::PressKey(wnd, 'A');
    win::testing::PressKey(wnd, (VK_F1 + 4));
    win::testing::PressKey(wnd, VK_F1);
    ASSERT_EQ(wnd.Messages(), (std::vector<UINT> { WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP, WM_KEYUP }));
    EXPECT_EQ(wnd.received[0].wParam, WPARAM('A'));
    EXPECT_EQ(wnd.received[1].wParam, WPARAM('a'));
    EXPECT_EQ(wnd.received[3].wParam, WPARAM((VK_F1 + 4)));
    EXPECT_EQ(wnd.received[5].wParam, WPARAM(VK_F1));
}

TEST(WindowInput, TypedCharactersAreOfferedToPreTranslationToo)
{
    InputWindow wnd;
    wnd.SetFocus();
    win::testing::PressKey(wnd, 'Q');
    std::vector<UINT> offered;
    for (const Received& r : wnd.offered)
        offered.push_back(r.message);
    ASSERT_EQ(offered, (std::vector<UINT> { WM_KEYDOWN, WM_CHAR, WM_KEYUP }));
    EXPECT_EQ(wnd.offered[1].wParam, WPARAM('q'));
    EXPECT_EQ(wnd.Messages(), (std::vector<UINT> { WM_KEYUP })) << "a taken character does not reach the window";
}

TEST(WindowInput, ScrollBarKeepsRangePageAndPosition)
{
    InputWindow wnd;
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 20;
    ASSERT_TRUE(wnd.SetScrollInfo(SB_VERT, info));
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 95), 20);
    // The position stops where the last page begins.
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 90);
    SCROLLINFO back;
    ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &back));
    EXPECT_EQ(back.nMin, 0);
    EXPECT_EQ(back.nMax, 99);
    EXPECT_EQ(back.nPage, 10u);
    RECT client;
    wnd.GetClientRect(&client);
    EXPECT_LT(client.right, 200);
}

} // namespace

namespace {

// A window with a push button, whose pre-translation records what is offered from the button.
class ButtonParent : public win::CWnd {
public:
    static constexpr UINT kButtonId = 300;
    std::vector<win::MSG> fromButton;
    bool takeRelease = false;
    int clicked = 0;

    ButtonParent()
    {
        win::EnsureQtApplication();
        Create("parent", WS_OVERLAPPED, RECT { 0, 0, 200, 150 }, nullptr);
        button.Create("押す", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, RECT { 20, 30, 120, 60 }, this, kButtonId);
        ShowWindow(SW_SHOW);
    }

    BOOL PreTranslateMessage(win::MSG* msg) override
    {
        if (msg->hwnd != button.GetSafeHwnd())
            return FALSE;
        fromButton.push_back(*msg);
        return takeRelease && msg->message == WM_LBUTTONUP;
    }

    win::CButton button;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kButtonId)
            ++clicked;
        return win::CWnd::OnCommand(wParam, lParam);
    }
};

} // namespace

// As the platform's loop offers every queued input: the press and release on a control reach the
// pre-translation of the windows around it first, in the control's own coordinates.
TEST(WindowInput, AClickOnAControlIsOfferedToThePreTranslationOfItsParentFirst)
{
    ButtonParent parent;
    win::testing::SendMouse(parent.button, WM_LBUTTONDOWN, 5, 6, MK_LBUTTON);
    win::testing::SendMouse(parent.button, WM_LBUTTONUP, 5, 6);
    win::testing::DrainMessages();
    ASSERT_EQ(2u, parent.fromButton.size());
    EXPECT_EQ(UINT(WM_LBUTTONDOWN), parent.fromButton[0].message);
    EXPECT_EQ(UINT(WM_LBUTTONUP), parent.fromButton[1].message);
    EXPECT_EQ(MAKELPARAM(5, 6), parent.fromButton[1].lParam);
    EXPECT_EQ(1, parent.clicked) << "the button still works";

    parent.takeRelease = true;
    win::testing::SendMouse(parent.button, WM_LBUTTONDOWN, 5, 6, MK_LBUTTON);
    win::testing::SendMouse(parent.button, WM_LBUTTONUP, 5, 6);
    win::testing::DrainMessages();
    EXPECT_EQ(4u, parent.fromButton.size());
    EXPECT_EQ(1, parent.clicked) << "a release the pre-translation took does not click";
}
