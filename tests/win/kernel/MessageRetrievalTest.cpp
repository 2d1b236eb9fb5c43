#include "win/kernel/MessageRetrieval.h"

#include "support/RectText.h"
#include "win/kernel/CWnd.h"
#include "win/kernel/Cursor.h"
#include "win/kernel/KeyMessages.h"
#include "win/kernel/Keyboard.h"
#include "win/kernel/LifeMessages.h"
#include "win/kernel/MessageQueue.h"
#include "win/kernel/MessageRanges.h"
#include "win/kernel/MouseMessages.h"
#include "win/kernel/PaintMessages.h"
#include "win/kernel/QtApplication_p.h"
#include "win/kernel/WindowPositions.h"
#include "win/kernel/WindowStyles.h"
#include "win/painting/CBrush.h"
#include "win/painting/CClientDC.h"
#include "win/painting/Image.h"
#include "win/testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what reaches its procedure; the loops under test take the rest.
class LoopWindow : public win::CWnd {
public:
    std::vector<UINT> received;
    int paints = 0;
    RECT lastUpdate {};

    LoopWindow()
    {
        win::EnsureQtApplication();
        Create("loop", WS_OVERLAPPED, RECT { 0, 0, 120, 90 }, nullptr);
        ShowWindow(SW_SHOW);
    }
    ~LoopWindow() override { win::testing::ClearQueuedInput(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_PAINT:
            ++paints;
            lastUpdate = GetUpdateRect();
            return 0;
        case WM_LBUTTONDOWN:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
        case WM_USER + 1:
        case WM_USER + 2:
            received.push_back(message);
            return 0;
        default:
            return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

std::vector<UINT> TakeAll(int count)
{
    std::vector<UINT> taken;
    for (int i = 0; i < count; ++i) {
        win::MSG msg;
        win::GetMessage(&msg);
        taken.push_back(msg.message);
    }
    return taken;
}

TEST(MessageRetrieval, PostedAndScriptedMessagesAreTakenInOrderWithTheirPlace)
{
    LoopWindow wnd;
    wnd.PostMessage(WM_USER + 1, 7, 8);
    win::testing::QueueMouse(wnd, WM_MOUSEMOVE, 30, 40, MK_LBUTTON);
    win::testing::QueueKey(wnd, 'A');

    win::MSG msg;
    ASSERT_TRUE(win::GetMessage(&msg));
    EXPECT_EQ(msg.message, WM_USER + 1);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(msg.lParam, 8);
    EXPECT_EQ(msg.hwnd, wnd.GetSafeHwnd());
    ASSERT_TRUE(win::GetMessage(&msg));
    EXPECT_EQ(msg.message, WM_MOUSEMOVE);
    EXPECT_EQ(msg.wParam, MK_LBUTTON);
    POINT expected { 30, 40 };
    wnd.ClientToScreen(&expected);
    EXPECT_EQ(msg.pt.x, expected.x);
    EXPECT_EQ(msg.pt.y, expected.y);
    POINT cursor;
    win::GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, expected.x) << "the mouse is where its message put it";

    // Looking leaves the message; a range skips what lies outside it.
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_NOREMOVE));
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    ASSERT_TRUE(win::PeekMessage(&msg, nullptr, WM_KEYUP, WM_KEYUP, win::PM_REMOVE));
    EXPECT_EQ(msg.message, WM_KEYUP);
    EXPECT_EQ(TakeAll(1), std::vector<UINT> { WM_KEYDOWN });
    EXPECT_FALSE(win::PeekMessage(&msg, nullptr, 0, 0, win::PM_REMOVE));
    EXPECT_TRUE(wnd.received.empty()) << "nothing taken by the loop reaches the window";
}

TEST(MessageRetrieval, TheToolkitsInputGoesToTheWaitingLoopAndWhatIsLeftIsDispatchedInOrder)
{
    LoopWindow wnd;
    wnd.SetFocus();
    win::testing::QueueAction([&wnd] {
        win::testing::SendMouse(wnd, WM_MOUSEMOVE, 5, 6);
        win::testing::PressKey(wnd, 'B');
        wnd.PostMessage(WM_USER + 2);
        win::testing::SendMouse(wnd, WM_LBUTTONUP, 7, 8);
    });

    EXPECT_EQ(TakeAll(2), (std::vector<UINT> { WM_MOUSEMOVE, WM_KEYDOWN }));
    EXPECT_TRUE(wnd.received.empty()) << "keys reach the loop untranslated, not the window";

    win::testing::PumpMessages(20);
    EXPECT_EQ(wnd.received, (std::vector<UINT> { WM_KEYUP, WM_LBUTTONUP, WM_USER + 2 }))
        << "what the loop left is dispatched as it was queued";
}

TEST(MessageRetrieval, AWindowsOwnLookTakesItsAndItsChildrensMessagesAndLeavesTheRestInOrder)
{
    LoopWindow other;
    LoopWindow mine;
    win::CWnd child;
    child.Create("child", WS_CHILD | WS_VISIBLE, RECT { 0, 0, 20, 20 }, &mine, 5);
    other.PostMessage(WM_USER + 1, 1);
    child.PostMessage(WM_USER + 2, 2);
    other.PostMessage(WM_USER + 1, 3);
    mine.PostMessage(WM_USER + 2, 4);

    win::MSG msg;
    ASSERT_TRUE(win::PeekWindowMessage(&msg, mine.GetSafeHwnd(), win::PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, child.GetSafeHwnd());
    ASSERT_TRUE(win::PeekWindowMessage(&msg, mine.GetSafeHwnd(), win::PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u) << "a look without removing leaves the message";
    ASSERT_TRUE(win::PeekWindowMessage(&msg, mine.GetSafeHwnd(), win::PM_REMOVE));
    EXPECT_EQ(msg.hwnd, mine.GetSafeHwnd());
    EXPECT_EQ(msg.wParam, 4u);
    EXPECT_FALSE(win::PeekWindowMessage(&msg, mine.GetSafeHwnd(), win::PM_REMOVE));
    EXPECT_TRUE(other.received.empty()) << "nothing of another window runs during the look";

    win::testing::PumpMessages(20);
    EXPECT_EQ(other.received, (std::vector<UINT> { WM_USER + 1, WM_USER + 1 }));
    EXPECT_TRUE(mine.received.empty());
}

TEST(MessageRetrieval, LosingTheCaptureWakesTheLoop)
{
    LoopWindow wnd;
    wnd.SetCapture();
    win::testing::QueueAction([] { win::ReleaseCapture(); });

    win::MSG msg;
    ASSERT_TRUE(win::GetMessage(&msg));
    EXPECT_EQ(msg.message, WM_NULL);
    EXPECT_EQ(win::CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(win::testing::Unanswered().empty());
}

TEST(MessageRetrieval, WithoutScriptedInputTheLoopEndsInsteadOfWaiting)
{
    win::testing::Reset();
    LoopWindow wnd;
    wnd.SetCapture();

    win::MSG msg;
    ASSERT_TRUE(win::GetMessage(&msg));
    EXPECT_EQ(msg.message, WM_NULL);
    EXPECT_EQ(win::CWnd::GetCapture(), nullptr);
    ASSERT_EQ(win::testing::Unanswered().size(), 1u);
    win::testing::Reset();
}

TEST(MessageRetrieval, HeldKeysAreDownForGetKeyStateWhileTheyLive)
{
    EXPECT_GE(win::GetKeyState(VK_SHIFT), 0);
    {
        win::testing::HeldKeys held { VK_SHIFT, VK_MENU };
        EXPECT_LT(win::GetKeyState(VK_SHIFT), 0);
        EXPECT_LT(win::GetKeyState(VK_MENU), 0);
        EXPECT_GE(win::GetKeyState(VK_CONTROL), 0);
    }
    EXPECT_GE(win::GetKeyState(VK_SHIFT), 0);
    EXPECT_GE(win::GetKeyState(VK_MENU), 0);
}

TEST(WindowPainting, AValidatedAreaIsLeftOutOfTheNextPaint)
{
    LoopWindow wnd;
    win::testing::PumpMessages(20);
    const RECT area { 10, 10, 50, 40 };
    const int before = wnd.paints;

    wnd.InvalidateRect(&area, FALSE);
    wnd.ValidateRect(&area);
    win::testing::PumpMessages(20);
    EXPECT_EQ(wnd.paints, before) << "nothing was left to paint";

    const RECT wider { 10, 10, 80, 40 };
    wnd.InvalidateRect(&wider, FALSE);
    wnd.ValidateRect(&area);
    win::testing::PumpMessages(20);
    ASSERT_EQ(wnd.paints, before + 1);
    EXPECT_EQ(wnd.lastUpdate.left, 50);
    EXPECT_EQ(wnd.lastUpdate.top, 10);
    EXPECT_EQ(wnd.lastUpdate.right, 80);
    EXPECT_EQ(wnd.lastUpdate.bottom, 40);
}

TEST(WindowPainting, AClientDrawingIsShownWithoutAPaintWhileAnInvalidAreaStillGetsOne)
{
    LoopWindow wnd;
    win::testing::PumpMessages(20);
    const int before = wnd.paints;
    const RECT square { 20, 20, 30, 30 };
    const COLORREF red = RGB(255, 0, 0);
    {
        win::CClientDC dc(&wnd);
        win::CBrush brush(red);
        dc.FillRect(&square, &brush);
    }
    win::testing::PumpMessages(20);
    EXPECT_EQ(wnd.paints, before) << "the drawing reached the screen without a repaint";
    EXPECT_EQ(wnd.GetPaintImage().GetPixel(25, 25), red);

    const RECT pending { 60, 10, 90, 40 };
    wnd.InvalidateRect(&pending, FALSE);
    {
        win::CClientDC dc(&wnd);
    }
    win::testing::PumpMessages(20);
    ASSERT_EQ(wnd.paints, before + 1);
    EXPECT_EQ(wnd.lastUpdate.left, 60);
    EXPECT_EQ(wnd.lastUpdate.top, 10);
    EXPECT_EQ(wnd.lastUpdate.right, 90);
    EXPECT_EQ(wnd.lastUpdate.bottom, 40);
}

TEST(WindowPainting, OutsideAPaintTheUpdateRectangleBoundsWhatWaitsToBeRepainted)
{
    LoopWindow wnd;
    win::testing::PumpMessages(20);
    EXPECT_EQ("0,0,0,0", zmotest::RectText(wnd.GetUpdateRect())) << "nothing waits";
    const RECT first { 10, 10, 50, 40 };
    const RECT second { 60, 20, 200, 30 };
    wnd.InvalidateRect(&first, FALSE);
    wnd.InvalidateRect(&second, FALSE);
    EXPECT_EQ("10,10,120,40", zmotest::RectText(wnd.GetUpdateRect())) << "kept within the client area";
    wnd.ValidateRect(&second);
    EXPECT_EQ("10,10,50,40", zmotest::RectText(wnd.GetUpdateRect()));
    win::testing::PumpMessages(20);
    EXPECT_EQ("10,10,50,40", zmotest::RectText(wnd.lastUpdate)) << "the paint itself sees its own area";
    EXPECT_EQ("0,0,0,0", zmotest::RectText(wnd.GetUpdateRect()));
    wnd.Invalidate(FALSE);
    RECT client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(zmotest::RectText(client), zmotest::RectText(wnd.GetUpdateRect()));
    wnd.UpdateWindow();
    EXPECT_EQ("0,0,0,0", zmotest::RectText(wnd.GetUpdateRect()));
}

} // namespace
